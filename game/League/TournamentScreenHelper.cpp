/*
 * Maps the tier of the ladder to the matching screen variant for the complete, participating,
 * leaderboard and result screens. Nothing is remembered here: each call asks TournamentHelper
 * again, so the answer follows the ladder.
 */
#include "game/League/TournamentScreenHelper.h"

#include "game/League/TournamentHelper.h"
#include "game/Modules/UI/ScreenManager.h"

namespace quorlin {

void TournamentScreenHelper::Init() {
    for (ScreenType type :
         {ScreenType::LeagueLeaderboardCompleteScreen_Empty, ScreenType::LeagueLeaderboardCompleteScreen_Rookie,
          ScreenType::LeagueLeaderboardCompleteScreen_Starter, ScreenType::LeagueLeaderboardCompleteScreen_Trophy})
        ScreenManager::AddPrewarmDecider(type, [](ScreenType screen, SceneType scene) {
            return scene == SceneType::Game && screen == GetCompleteScreenForTournament();
        });
}

ScreenType TournamentScreenHelper::GetCompleteScreenForTournament() {
    // Has to come first, because GetActiveTournamentType names a tier even when none is running. A
    // hold by the menu flow also leads to the empty variant.
    if (!TournamentHelper::IsAnyTournamentActive()) return ScreenType::LeagueLeaderboardCompleteScreen_Empty;
    switch (TournamentHelper::GetActiveTournamentType()) {
        case TournamentType::Tournament1: return ScreenType::LeagueLeaderboardCompleteScreen_Starter;
        case TournamentType::Tournament2: return ScreenType::LeagueLeaderboardCompleteScreen_Rookie;
        default: return ScreenType::LeagueLeaderboardCompleteScreen_Trophy;
    }
}

ScreenType TournamentScreenHelper::GetParticipatingScreenForTournament(std::optional<TournamentType> tier) {
    // A given tier wins over the active one.
    switch (tier.value_or(TournamentHelper::GetActiveTournamentType())) {
        case TournamentType::Tournament1: return ScreenType::TournamentParticipatingScreen_Starter;
        case TournamentType::Tournament2: return ScreenType::TournamentParticipatingScreen_Rookie;
        default: return ScreenType::TournamentParticipatingScreen_Trophy;
    }
}

ScreenType TournamentScreenHelper::GetLeaderboardScreenForTournament(std::optional<TournamentType> tier) {
    switch (tier.value_or(TournamentHelper::GetActiveTournamentType())) {
        case TournamentType::Tournament1: return ScreenType::LeagueLeaderboardScreen_Starter;
        case TournamentType::Tournament2: return ScreenType::LeagueLeaderboardScreen_Rookie;
        // Values beyond the first two tiers all get the Trophy variant.
        default: return ScreenType::LeagueLeaderboardScreen_Trophy;
    }
}

// Has no empty variant: with all tiers Inactive it returns the result screen of the first enabled
// tier.
ScreenType TournamentScreenHelper::GetResultScreenToShow() {
    switch (TournamentHelper::GetActiveTournamentType()) {
        case TournamentType::Tournament1: return ScreenType::LeagueResultScreen_Starter;
        case TournamentType::Tournament2: return ScreenType::LeagueResultScreen_Rookie;
        default: return ScreenType::LeagueResultScreen_Trophy;
    }
}

}  // namespace quorlin
