/*
 * Answers a level's time limit from two lists: the configured one is asked first, and the built-in
 * file, loaded on first need and cached in State, fills in the levels it lacks.
 */
#include "game/Modules/Feature/SeasonalEvent/SeasonalEventLevelDataHelper.h"

#include <fmt/format.h>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Statics.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"

namespace quorlin {
namespace {

struct State {
    std::optional<quorlin::SeasonalEventLevelData> builtIn;
};
State& S() { return engine::StaticState<State>::Get(); }

// If a level is listed twice, its first entry wins.
std::optional<int> Find(const std::vector<LevelData>& list, int realLevel) {
    for (const LevelData& entry : list)
        if (entry.Level == realLevel) return entry.Duration;
    return std::nullopt;
}

}  // namespace

const SeasonalEventLevelData& SeasonalEventLevelDataHelper::SeasonalEventLevelData() {
    State& s = S();
    if (s.builtIn) return *s.builtIn;
    // Set to an empty list before loading, so a missing or invalid file is tried and logged once
    // and later calls return the empty list.
    s.builtIn.emplace();
    const auto text = engine::Resources::LoadText(DurationsFileName);
    if (!text || !s.builtIn->TryValidate(*text, true)) {
        engine::Log::Error(std::string(DurationsFileName) +
                           " is missing or invalid: no level has a seasonal time limit");
        return *s.builtIn;
    }
    std::string error;
    // TryValidate parses into an object of its own, so the text has to be read again to fill the
    // cached one.
    s.builtIn->ReadText(*text, error);
    return *s.builtIn;
}

// Gives nullopt both for no configured value and for a level it does not list, so the fallback
// works level by level.
std::optional<int> SeasonalEventLevelDataHelper::GetDurationFromConfig(int realLevel) {
    const auto configured =
        ConfigSystem::GetJson<quorlin::SeasonalEventLevelData>(ConfigKey::SeasonalEventGamePlayDurations);
    if (!configured) return std::nullopt;
    return Find(configured->LevelData, realLevel);
}

int SeasonalEventLevelDataHelper::GetDurationForLevel(int realLevel) {
    if (const auto configured = GetDurationFromConfig(realLevel)) return *configured;
    if (const auto builtIn = Find(SeasonalEventLevelData().LevelData, realLevel)) return *builtIn;
    engine::Log::Warning(fmt::format("Seasonal event: level {0} has no time limit in either list", realLevel));
    return 0;
}

}  // namespace quorlin
