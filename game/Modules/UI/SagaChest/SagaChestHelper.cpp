/*
 * Answers which chest a level has, from a table held in shared static state and rebuilt when the
 * configured table number changes. GetDataForLevel checks the switch and the player's open level,
 * then tries the level itself and last its place in the repeating loop. The loop values belong to
 * the same table as the cached chests, so they are read after Cache has run.
 */
#include "game/Modules/UI/SagaChest/SagaChestHelper.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Statics.h"
#include "game/Modules/UI/SagaChest/SagaChestData.h"
#include "game/Modules/Utility/Config/ConfigKey.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "game/Modules/Utility/Level/LevelHelper.h"

namespace quorlin {
namespace {
struct State {
    std::optional<int> _indexCache;
    int _loopStart = 0;
    int _interval = 0;
    std::map<int, SagaChestItemData> _cache;
    // Tables already reported missing or unreadable: once each per run.
    std::set<int> reported;
};
State& S() { return engine::StaticState<State>::Get(); }

// The reference points into the shared state, and a later call may clear and refill that map.
// GetDataForLevel therefore hands out copies.
const std::map<int, SagaChestItemData>& Cache() {
    State& s = S();
    const int n = ConfigSystem::GetInt(ConfigKey::SagaChestJson);
    if (s._indexCache == n) return s._cache;
    // The number is stored before loading, so an unusable table leaves an empty cache and is not
    // loaded again on each call, until the number changes.
    s._indexCache = n;
    s._cache.clear();
    s._loopStart = s._interval = 0;
    const std::string name = fmt::format("SagaChest{0}", n);
    const auto text = engine::Resources::LoadText(name);
    // This text stands if the resource is missing; Parse overwrites it when the table is rejected.
    std::string error = "not found";
    std::vector<std::string> warnings;
    const auto table = text ? SagaChestData::Parse(*text, error, warnings) : std::nullopt;
    if (!table) {
        if (s.reported.insert(n).second)
            engine::Log::Error("SagaChestHelper: the chest table " + name + " is unusable (" + error + "): no chests");
        return s._cache;
    }
    for (const std::string& warning : warnings) engine::Log::Error("SagaChestHelper: " + name + ": " + warning);
    for (const SagaChestItemData& chest : table->data) {
        // A level listed twice keeps its first chest.
        if (!s._cache.emplace(chest.level, chest).second)
            engine::Log::Error(
                fmt::format("SagaChestHelper: {0} lists level {1} twice; the first chest counts", name, chest.level));
    }
    s._loopStart = table->loopStart;
    s._interval = table->interval;
    return s._cache;
}
}  // namespace

bool SagaChestHelper::IsEnabled() { return ConfigSystem::GetBool(ConfigKey::SagaChestEnabled); }
int SagaChestHelper::OpenLevel() { return ConfigSystem::GetInt(ConfigKey::SagaChestOpenLevel); }

std::optional<SagaChestItemData> SagaChestHelper::GetDataForLevel(int level) {
    if (!IsEnabled()) return std::nullopt;
    if (LevelHelper::GetLevelIndex() < OpenLevel()) return std::nullopt;
    const auto& cache = Cache();
    if (const auto it = cache.find(level); it != cache.end()) return it->second;
    if (cache.empty()) return std::nullopt;
    const State& s = S();
    const int highest = cache.rbegin()->first;
    // With chests at 10, 20 and 30, loopStart 10 and interval 10, the period is 30 + 10 - 10 = 30.
    // Level 40 maps to 10 + 30 % 30 = 10 and level 50 to 10 + 40 % 30 = 20, while level 45 maps to
    // 15 and has no chest. The interval is thus the gap between the highest chest and the first
    // repeated one.
    const int64_t period = static_cast<int64_t>(highest) + s._interval - s._loopStart;
    // No loop of positive length: only the listed levels have chests.
    if (period <= 0) return std::nullopt;
    // The remainder takes the sign of the dividend, so a level below the
    // loop's start maps below it and finds nothing.
    const int64_t mapped = s._loopStart + (static_cast<int64_t>(level) - s._loopStart) % period;
    if (const auto it = cache.find(static_cast<int>(mapped)); it != cache.end()) return it->second;
    return std::nullopt;
}

}  // namespace quorlin
