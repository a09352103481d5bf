#pragma once
#include <optional>

#include "game/League/TournamentType.h"
#include "game/Modules/UI/ScreenType.h"

namespace quorlin {

// Which screen each tier shows; values beyond the tiers take the Trophy
// League's screens.
class TournamentScreenHelper {
public:
    // Start-up hook: the level-complete screen of the moment is made in
    // advance, hidden, when the Game scene loads.
    static void Init();
    // LeagueLeaderboardCompleteScreen_Empty while no tier is active, else
    // the active tier's level-complete screen.
    static ScreenType GetCompleteScreenForTournament();
    // The given tier's, else the active tier's.
    static ScreenType GetParticipatingScreenForTournament(std::optional<TournamentType> tier = std::nullopt);
    static ScreenType GetLeaderboardScreenForTournament(std::optional<TournamentType> tier = std::nullopt);
    static ScreenType GetResultScreenToShow();
};

}  // namespace quorlin
