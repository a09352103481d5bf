#include "game/Game/AudioManagerOld.h"

#include <vector>

#include <nlohmann/json.hpp>

#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Statics.h"
#include "game/Modules/Audio/AudioManager.h"

namespace quorlin {
namespace {
struct Item {
    int type = 0;
    std::string clip;
    float volume = 1;
};

struct State {
    bool loaded = false;
    std::vector<Item> items;
    engine::Tracked<engine::GameObject> player;
};
State& S() { return engine::StaticState<State>::Get(); }

void LoadItems() {
    State& s = S();
    if (s.loaded) return;
    s.loaded = true;
    const std::optional<std::string> text = engine::Resources::LoadText("GameplayAudio");
    const nlohmann::json data = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!data.is_object() || !data.contains("items") || !data["items"].is_array()) {
        engine::Log::Error(
            "AudioManagerOld: the sound table GameplayAudio is missing or unreadable; no gameplay sound plays");
        return;
    }
    for (const auto& entry : data["items"]) {
        if (!entry.is_object() || !entry.value("audioTypeOld", nlohmann::json()).is_number_integer() ||
            !entry.value("AudioClip", nlohmann::json()).is_string()) {
            engine::Log::Error("AudioManagerOld: a sound table entry without audioTypeOld or AudioClip is skipped");
            continue;
        }
        Item item;
        item.type = entry["audioTypeOld"].get<int>();
        item.clip = entry["AudioClip"].get<std::string>();
        if (const auto v = entry.find("Volume"); v != entry.end() && v->is_number()) item.volume = v->get<float>();
        s.items.push_back(std::move(item));
    }
}

const Item* ItemOf(AudioTypeOld type) {
    LoadItems();
    for (const Item& item : S().items)
        if (item.type == static_cast<int>(type)) return &item;
    return nullptr;
}

// The players' object, made at the first sound and kept across scene loads.
engine::GameObject* Player() {
    if (engine::GameObject* player = S().player.Get()) return player;
    engine::GameObject* player = engine::GameObject::Create("AudioManagerOld");
    engine::GameObject::DontDestroyOnLoad(player);
    S().player = player;
    return player;
}
}  // namespace

std::string AudioManagerOld::ClipOf(AudioTypeOld type) {
    const Item* item = ItemOf(type);
    return item ? item->clip : std::string();
}

void AudioManagerOld::PlayAudio(AudioTypeOld type, bool loop) {
    if (!AudioManager::IsAudioOn()) return;
    const Item* item = ItemOf(type);
    if (!item) return;
    engine::GameObject* player = Player();
    engine::AudioSource* source = nullptr;
    for (engine::AudioSource* candidate : player->GetComponents<engine::AudioSource>())
        if (!candidate->IsPlaying()) {
            source = candidate;
            break;
        }
    if (!source) source = player->AddComponent<engine::AudioSource>();
    source->SetPitch(1);
    source->SetClip(item->clip);
    source->SetVolume(item->volume);
    source->SetLoop(loop);
    source->SetTime(0);
    source->Play();
}

}  // namespace quorlin
