/*
 * Answers which icon and frame the player wears, which sprite belongs to an id and what the player
 * is called. An id is an index into one of two catalogues, which are parsed from resources and
 * kept in the shared State beside the update event. The equipped ids and the name are kept by
 * PersistenceManager, so finding the worn sprite means reading the stored id and then looking it
 * up in the catalogue. Equipping goes the other way: store the id, then raise the event that makes
 * the avatars redraw.
 */
#include "game/Modules/UI/Profile/ProfileHelper.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <set>
#include <utility>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Statics.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"

namespace quorlin {
namespace {
struct State {
    // Unset means not asked for yet. A failed load stores an empty catalogue, so the resource is
    // not read again on each request.
    std::optional<ProfileData> _iconData;
    std::optional<ProfileData> _frameData;
    engine::Event<> _onAvatarUpdate;
    // (type, index) pairs already reported outside their catalogue.
    std::set<std::pair<int, int>> reported;
};
State& S() { return engine::StaticState<State>::Get(); }

// Does not pass a failure on: the caller gets an empty catalogue of the requested type, which the
// sprite lookup answers with no sprite.
ProfileData Load(const char* name, AvatarElementType type) {
    std::string error = "not found";
    const auto text = engine::Resources::LoadText(name);
    auto data = text ? ProfileData::Parse(*text, error) : std::nullopt;
    if (!data) {
        engine::Log::Error(fmt::format("ProfileHelper: the catalogue {0} is unusable ({1}): no avatars", name, error));
        ProfileData empty;
        empty.type = type;
        return empty;
    }
    if (data->elements.empty()) engine::Log::Error(fmt::format("ProfileHelper: the catalogue {0} is empty", name));
    return *data;
}

// Loads the catalogue if needed. Null comes back only for a value outside the enum, not for a
// catalogue that failed to load.
const ProfileData* Catalogue(AvatarElementType type) {
    switch (type) {
        case AvatarElementType::Icon: return &ProfileHelper::iconData();
        case AvatarElementType::Frame: return &ProfileHelper::frameData();
    }
    return nullptr;
}
}  // namespace

std::optional<ProfileData> ProfileData::Parse(const std::string& text, std::string& error) {
    // With exceptions turned off, malformed text yields a discarded value, which is not an object
    // and so is refused by the next check.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    ProfileData data;
    if (const auto t = json.find("type"); t != json.end()) {
        // Checked before the cast, so that no value outside the enum gets in; 1.0 is refused too,
        // being a float. A missing "type" leaves Icon.
        if (!t->is_number_integer() || (t->get<int64_t>() != 0 && t->get<int64_t>() != 1)) {
            error = "\"type\" must be 0 (icons) or 1 (frames)";
            return std::nullopt;
        }
        data.type = static_cast<AvatarElementType>(t->get<int>());
    }
    const auto elements = json.find("elements");
    if (elements == json.end() || !elements->is_array()) {
        error = "no \"elements\" list";
        return std::nullopt;
    }
    for (size_t i = 0; i < elements->size(); ++i) {
        const nlohmann::json& entry = (*elements)[i];
        ProfileElement element;
        std::string why;
        // For an entry that is not an object, its own end() stands for "no sprite", so both cases
        // take the same error path below.
        const auto sprite = entry.is_object() ? entry.find("sprite") : entry.end();
        if (sprite == entry.end() || !engine::Sprite::FromJson(*sprite, element.sprite, why)) {
            // Keep the place, so later ids still name the same pictures.
            engine::Log::Error(fmt::format("ProfileData: element {0} has no readable sprite {1}", i, why));
        }
        data.elements.push_back(std::move(element));
    }
    return data;
}

std::string ProfileHelper::GetRandomName() { return "Player" + std::to_string(engine::Random::Range(1000, 9999)); }

std::string ProfileHelper::GetPlayerName() {
    std::string name = PersistenceManager::Get(PersistedTypes::PlayerName);
    if (name.empty()) {
        name = GetRandomName();
        // Stored at once, so the next call returns this name and not another random one.
        PersistenceManager::Set(PersistedTypes::PlayerName, name);
    }
    return name;
}

const ProfileData& ProfileHelper::iconData() {
    State& s = S();
    if (!s._iconData) s._iconData = Load("IconData", AvatarElementType::Icon);
    return *s._iconData;
}

const ProfileData& ProfileHelper::frameData() {
    State& s = S();
    if (!s._frameData) s._frameData = Load("FrameData", AvatarElementType::Frame);
    return *s._frameData;
}

// Range leaves out its upper bound: a catalogue of 12 gives 0 to 11, which are its valid ids.
int ProfileHelper::GetRandomIcon() { return engine::Random::Range(0, static_cast<int>(iconData().elements.size())); }
int ProfileHelper::GetRandomFrame() { return engine::Random::Range(0, static_cast<int>(frameData().elements.size())); }

std::optional<engine::Sprite> ProfileHelper::GetProfileElementSpriteForIndex(AvatarElementType type, int index) {
    const ProfileData* data = Catalogue(type);
    if (!data || data->elements.empty()) return std::nullopt;
    if (index < 0 || index >= static_cast<int>(data->elements.size())) {
        // insert() reports success only for a new pair, so a bad id asked for on every refresh is
        // logged once. Icon 15 in a catalogue of 12 is logged the first time and drawn as icon 0
        // each time; the stored id is not corrected.
        if (S().reported.insert({static_cast<int>(type), index}).second)
            engine::Log::Error(fmt::format("ProfileHelper: {0} {1} is not in its catalogue of {2}; the first is shown",
                                           type == AvatarElementType::Icon ? "icon" : "frame", index,
                                           data->elements.size()));
        index = 0;
    }
    return data->elements[static_cast<size_t>(index)].sprite;
}

int ProfileHelper::GetActiveProfileElementIndex(AvatarElementType type) {
    switch (type) {
        case AvatarElementType::Icon: return PersistenceManager::Get(PersistedTypes::EquippedAvatar);
        case AvatarElementType::Frame: return PersistenceManager::Get(PersistedTypes::EquippedFrame);
    }
    return -1;
}

std::optional<engine::Sprite> ProfileHelper::GetSpriteForEquippedProfileElement(AvatarElementType type) {
    const int index = GetActiveProfileElementIndex(type);
    // An index of -1 is not enough to give up: if -1 is stored for a real type, the catalogue
    // exists and the lookup falls back to its first element.
    if (index == -1 && !Catalogue(type)) return std::nullopt;
    return GetProfileElementSpriteForIndex(type, index);
}

// The store must come before the event, since listeners read the equipped id back from it. The id
// is not checked against the catalogue, and the event is raised even when the id is the one
// already worn.
void ProfileHelper::SetEquippedProfileElement(AvatarElementType type, int id) {
    if (type == AvatarElementType::Icon) PersistenceManager::Set(PersistedTypes::EquippedAvatar, id);
    if (type == AvatarElementType::Frame) PersistenceManager::Set(PersistedTypes::EquippedFrame, id);
    S()._onAvatarUpdate.Invoke();
}

engine::Event<>::Handle ProfileHelper::RegisterToAvatarUpdate(std::function<void()> onUpdate) {
    return S()._onAvatarUpdate.Subscribe(std::move(onUpdate));
}

// Takes the handle by reference, because it is the caller's own handle that must be reset.
void ProfileHelper::UnregisterToAvatarUpdate(engine::Event<>::Handle& handle) { handle.Reset(); }

bool ProfileHelper::IsCharAllowedInName(char32_t c) {
    return (c >= U'0' && c <= U'9') || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
}

}  // namespace quorlin
