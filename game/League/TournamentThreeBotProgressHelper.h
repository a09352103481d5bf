#pragma once
#include "game/League/LeaguePersistedData.h"
#include "game/League/TournamentEventData.h"

namespace quorlin {

// The Trophy League bots' formulas: they react to the player's wins and
// grow with time only on their active weekdays.
class TournamentThreeBotProgressHelper {
public:
    // Days from startDay to currentDay (Monday 0 to Sunday 6).
    static int GetProgressForLevelCycle(const Tournament3Bot& bot, const LeaguePartialProgressData& segment,
                                        int spanStart, int spanEnd, int startDay, int currentDay, int& cycleIndex);
    // The span less the inactive days' seconds; a span that this leaves
    // negative gives 0.
    static int GetProgressForTimeSpan(const Tournament3Bot& bot, int spanStart, int spanEnd, int startDay,
                                      int currentDay, bool weekFinished);
};

}  // namespace quorlin
