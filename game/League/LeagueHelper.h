#pragma once
#include "engine/Event.h"
#include "game/League/LeagueType.h"

namespace quorlin {

// The player's league. Until the competitions are in the game no league
// starts, so nothing raises OnNewLeagueStart.
class LeagueHelper {
public:
    // The player's league as the tournament data stores it; Bronze while no
    // league has started (the competitions are not in the game yet).
    static quorlin::LeagueType GetLeagueType();

    // Raised when a new tournament starts.
    static engine::Sink<> OnNewLeagueStart();

    // Save migrations of the league record. No record exists while the
    // competitions are not running, so there is nothing to migrate yet.
    static void MigrateLeagueAvatarsIfNeeded();
    static void MigrateSegmentation();

    // For tests of the listeners: raises the event as a league start would.
    struct TestSeam {
        static void RaiseNewLeagueStart();
    };
};

}  // namespace quorlin
