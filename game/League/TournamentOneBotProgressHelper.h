#pragma once
#include "game/League/LeaguePersistedData.h"
#include "game/League/TournamentEventData.h"

namespace quorlin {

// The Starter bots' formulas: the level cycle and steady growth shared with
// the Rookie bots, and a flat offset once the player has won enough levels.
class TournamentOneBotProgressHelper {
public:
    // The cycle entries of the player's wins; cycleIndex runs on across segments.
    static int GetProgressForLevelCycle(const TournamentBotData& bot, const LeaguePartialProgressData& segment,
                                        int spanStart, int spanEnd, int& cycleIndex);
    // Whole steps of ConstantProgressMinute over the span; 0 for a step of 0 minutes.
    static int GetProgressForTimeSpan(const TournamentBotData& bot, int spanStart, int spanEnd);
    // The offset for the first bots once winCount reaches the offset table's first entry.
    static int GetLevelOffset(int botIndex, int winCount);
    static int GetLevelOffset(const TournamentBotsOffsetData& data, int botIndex, int winCount);
};

}  // namespace quorlin
