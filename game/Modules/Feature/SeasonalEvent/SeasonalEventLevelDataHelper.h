#pragma once
#include <optional>

#include "game/Modules/Feature/SeasonalEvent/SeasonalEventLevelData.h"

namespace quorlin {

// The time limit of a level in the time-limited form of the seasonal event.
class SeasonalEventLevelDataHelper {
public:
    static constexpr const char* DurationsFileName = "EventData/SeasonalEventDurations";

    // The built-in list, read once and cached; empty (logged) when the file
    // is missing or invalid.
    static const quorlin::SeasonalEventLevelData& SeasonalEventLevelData();
    // Seconds for a level-file number: the configured list first, then the
    // built-in one; 0 when neither lists the level (it then has no countdown).
    static int GetDurationForLevel(int realLevel);
    static std::optional<int> GetDurationFromConfig(int realLevel);
};

}  // namespace quorlin
