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
    if (!TournamentHelper::IsAnyTournamentActive()) return ScreenType::LeagueLeaderboardCompleteScreen_Empty;
    switch (TournamentHelper::GetActiveTournamentType()) {
        case TournamentType::Tournament1: return ScreenType::LeagueLeaderboardCompleteScreen_Starter;
        case TournamentType::Tournament2: return ScreenType::LeagueLeaderboardCompleteScreen_Rookie;
        default: return ScreenType::LeagueLeaderboardCompleteScreen_Trophy;
    }
}

}  // namespace quorlin
