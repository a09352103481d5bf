#pragma once
#include "game/League/LeaguePersistedData.h"
#include "game/League/TournamentEventData.h"

namespace quorlin {

// The Rookie bots' formulas: the Starter's level cycle and steady growth,
// and a buff that grows with the clock during the first minutes.
class TournamentTwoBotProgressHelper {
public:
    static int GetProgressForLevelCycle(const TournamentBotData& bot, const LeaguePartialProgressData& segment,
                                        int spanStart, int spanEnd, int& cycleIndex);
    static int GetProgressForTimeSpan(const TournamentBotData& bot, int spanStart, int spanEnd);
    // Rounded down to a multiple of 10; 0 for a buff interval of 0.
    static int GetProgressForTimeSpanBuff(const Tournament2Bot& bot, int spanStart, int now);
};

}  // namespace quorlin
