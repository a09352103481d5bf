#pragma once
#include "game/Modules/UI/ScreenType.h"

namespace quorlin {

// Which screen each tier shows.
class TournamentScreenHelper {
public:
    // Start-up hook: the level-complete screen of the moment is made in
    // advance, hidden, when the Game scene loads.
    static void Init();
    // LeagueLeaderboardCompleteScreen_Empty while no tier is active, else
    // the active tier's level-complete screen.
    static ScreenType GetCompleteScreenForTournament();
};

}  // namespace quorlin
