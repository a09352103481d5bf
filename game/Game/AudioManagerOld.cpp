/*
 * Plays gameplay sounds from a table that is read once, at the first lookup of a sound. A play
 * call ends in Play, which checks the sound switch, finds the first table entry of the type and
 * gives its clip to an idle AudioSource, adding one to a persistent object when all are busy. The
 * table, its loaded flag and that object are shared static state. Players are recognised by clip,
 * not by type, so two types with one clip count as the same sound when asked about or stopped.
 */
#include "game/Game/AudioManagerOld.h"

#include <array>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/AudioPlayback.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Statics.h"
#include "game/Modules/Audio/AudioManager.h"

namespace quorlin {
namespace {
// Scanned in both directions, by NameOf and ParseAudioTypeOld. A type without a row here can still
// play, but is shown as its number and cannot be parsed.
constexpr std::array<std::pair<std::string_view, AudioTypeOld>, 9> kNames{{
    {"None", AudioTypeOld::None},
    {"Select", AudioTypeOld::Select},
    {"Walking", AudioTypeOld::Walking},
    {"LevelSuccess", AudioTypeOld::LevelSuccess},
    {"LevelFailed", AudioTypeOld::LevelFailed},
    {"NoSolution", AudioTypeOld::NoSolution},
    {"SitRight", AudioTypeOld::SitRight},
    {"SwapBooster", AudioTypeOld::SwapBooster},
    {"TeleportBooster", AudioTypeOld::TeleportBooster},
}};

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
    // Set before the read, so a missing or broken table is logged once and not tried again at each
    // sound.
    s.loaded = true;
    const std::optional<std::string> text = engine::Resources::LoadText("GameplayAudio");
    // Missing text gives null and malformed text a discarded value; neither is an object, so the
    // one test below covers both.
    const nlohmann::json data = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!data.is_object() || !data.contains("items") || !data["items"].is_array()) {
        engine::Log::Error(
            "AudioManagerOld: the sound table GameplayAudio is missing or unreadable; no gameplay sound plays");
        return;
    }
    for (const auto& entry : data["items"]) {
        // value() throws on anything but an object, hence the is_object test first. An absent key
        // yields null, which fails the type tests.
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

// The returned pointer stays valid because the list is not changed after its one load.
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

// The players made so far (none before the first sound).
std::vector<engine::AudioSource*> Players() {
    engine::GameObject* player = S().player.Get();
    return player ? player->GetComponents<engine::AudioSource>() : std::vector<engine::AudioSource*>();
}

void Play(AudioTypeOld type, float pitch, bool loop, float startFraction) {
    if (!AudioManager::IsAudioOn()) return;
    const Item* item = ItemOf(type);
    if (!item) return;
    engine::AudioSource* source = nullptr;
    // Reusing idle players keeps the pool no larger than overlap demands: three sounds playing at
    // once need three players, and a later one takes whichever is free.
    for (engine::AudioSource* candidate : Players())
        if (!candidate->IsPlaying()) {
            source = candidate;
            break;
        }
    if (!source) source = Player()->AddComponent<engine::AudioSource>();
    // Every setting is written again, as a reused player may still hold those of its last sound.
    source->SetPitch(pitch);
    source->SetClip(item->clip);
    source->SetVolume(item->volume);
    source->SetLoop(loop);
    // A fraction of 0.25 on a clip of length 4 starts it at 1.
    source->SetTime(startFraction * engine::AudioPlayback::ClipLength(item->clip));
    source->Play();
}

void PlayIfNotPlaying(AudioTypeOld type, float pitch, bool loop, float startFraction) {
    if (AudioManagerOld::IsAudioPlaying(type)) return;
    Play(type, pitch, loop, startFraction);
}
}  // namespace

void AudioManagerOld::PlayAudio(AudioTypeOld type, bool loop) { Play(type, 1, loop, 0); }
void AudioManagerOld::PlayAudio(AudioTypeOld type, float pitch, bool loop) { Play(type, pitch, loop, 0); }
// The order of bool and float picks the overload: (type, 1.5f, false) sets a pitch, (type, false,
// 0.5f) starts halfway through.
void AudioManagerOld::PlayAudio(AudioTypeOld type, bool loop, float startFraction) {
    Play(type, 1, loop, startFraction);
}

void AudioManagerOld::PlayAudioIfNotPlaying(AudioTypeOld type, bool loop) { PlayIfNotPlaying(type, 1, loop, 0); }
void AudioManagerOld::PlayAudioIfNotPlaying(AudioTypeOld type, float pitch, bool loop) {
    PlayIfNotPlaying(type, pitch, loop, 0);
}
void AudioManagerOld::PlayAudioIfNotPlaying(AudioTypeOld type, bool loop, float startFraction) {
    PlayIfNotPlaying(type, 1, loop, startFraction);
}

bool AudioManagerOld::IsAudioPlaying(AudioTypeOld type) {
    const Item* item = ItemOf(type);
    if (!item) return false;
    for (engine::AudioSource* source : Players())
        if (source->IsPlaying() && source->GetClip() == item->clip) return true;
    return false;
}

void AudioManagerOld::StopAudio(AudioTypeOld type) {
    const Item* item = ItemOf(type);
    int count = 0;  // the players that were sounding it
    if (item)
        for (engine::AudioSource* source : Players())
            if (source->GetClip() == item->clip) {
                // Asked before Stop, since a stopped player would no longer count as playing.
                count += source->IsPlaying() ? 1 : 0;
                source->Stop();
            }
    engine::Log::Info(fmt::format("StopAudio: {} count: {}", NameOf(type), count));
}

std::string AudioManagerOld::ClipOf(AudioTypeOld type) {
    const Item* item = ItemOf(type);
    return item ? item->clip : std::string();
}

std::string AudioManagerOld::NameOf(AudioTypeOld type) {
    for (const auto& [name, value] : kNames)
        if (value == type) return std::string(name);
    // The value 7 is found above as "LevelSuccess"; 9 has no row and gives "9".
    return std::to_string(static_cast<int>(type));
}

std::optional<AudioTypeOld> AudioManagerOld::ParseAudioTypeOld(std::string_view name) {
    for (const auto& [text, value] : kNames)
        if (text == name) return value;
    return std::nullopt;
}

}  // namespace quorlin
