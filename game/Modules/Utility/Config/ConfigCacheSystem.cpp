/*
 * Holds configuration values already converted to their type, in one static state. ConfigSystem
 * asks a getter first, converts the text itself on a miss and hands the result to the matching
 * setter, which overwrites. Nothing here converts, logs or falls back: a miss is an empty optional
 * or a null pointer.
 */
#include "game/Modules/Utility/Config/ConfigCacheSystem.h"

#include <map>

#include "engine/Statics.h"
#include "game/Modules/Utility/SceneHandler/SceneHandler.h"

namespace quorlin {
namespace {

struct State {
    std::map<ConfigKey, int> ints;
    std::map<ConfigKey, float> floats;
    std::map<ConfigKey, bool> bools;
    std::map<ConfigKey, std::string> strings;
    std::map<ConfigKey, std::shared_ptr<const IConfigValidation>> jsons;
    engine::Event<SceneType>::Handle sceneUnload;
};

State& S() { return engine::StaticState<State>::Get(); }

// Returns a copy in an optional, so a cached 0, false or empty string is a hit and differs from a
// miss.
template <class Map>
auto Find(const Map& map, ConfigKey key) -> std::optional<typename Map::mapped_type> {
    auto it = map.find(key);
    if (it == map.end()) return std::nullopt;
    return it->second;
}

}  // namespace

void ConfigCacheSystem::Initialize() {
    // The scene type is ignored: the unload of any scene empties all five maps.
    S().sceneUnload = SceneHandler::OnSceneUnload().Subscribe([](SceneType) { Clear(); });
}

void ConfigCacheSystem::Clear() {
    State& s = S();
    s.ints.clear();
    s.floats.clear();
    s.bools.clear();
    s.strings.clear();
    // Drops only the cache's own references; a record that a caller still holds stays alive.
    s.jsons.clear();
}

std::optional<int> ConfigCacheSystem::GetInt(ConfigKey key) { return Find(S().ints, key); }
std::optional<float> ConfigCacheSystem::GetFloat(ConfigKey key) { return Find(S().floats, key); }
std::optional<bool> ConfigCacheSystem::GetBool(ConfigKey key) { return Find(S().bools, key); }
std::optional<std::string> ConfigCacheSystem::GetString(ConfigKey key) { return Find(S().strings, key); }
std::shared_ptr<const IConfigValidation> ConfigCacheSystem::GetJson(ConfigKey key) {
    auto it = S().jsons.find(key);
    return it == S().jsons.end() ? nullptr : it->second;
}

void ConfigCacheSystem::SetInt(ConfigKey key, int value) { S().ints[key] = value; }
void ConfigCacheSystem::SetFloat(ConfigKey key, float value) { S().floats[key] = value; }
void ConfigCacheSystem::SetBool(ConfigKey key, bool value) { S().bools[key] = value; }
void ConfigCacheSystem::SetString(ConfigKey key, std::string value) { S().strings[key] = std::move(value); }
void ConfigCacheSystem::SetJson(ConfigKey key, std::shared_ptr<const IConfigValidation> value) {
    S().jsons[key] = std::move(value);
}

}  // namespace quorlin
