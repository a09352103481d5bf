#pragma once
#include "game/League/LeaguePersistedData.h"

namespace quorlin {

// A bot's trophies, computed afresh from its definition, the record's
// segments, the player's wins and the clock: the same record at the same
// time gives the same trophies, and they stop growing at the end time.
class TournamentBotProgressHelper {
public:
    static int GetProgressForBot(int botIndex, const LeaguePersistedData& record);
};

}  // namespace quorlin
