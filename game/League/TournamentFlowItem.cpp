/*
 * Decides whether the menu flow stops for the tournament and, if so, shows one screen. A finished
 * tournament comes first and leads to its leaderboard, otherwise the intro may open. Completion is
 * handed on to the shown screen or called directly when nothing is shown.
 */
#include "game/League/TournamentFlowItem.h"

#include <memory>

#include "game/League/TournamentHelper.h"
#include "game/League/TournamentScreenHelper.h"
#include "game/League/UI/LeagueLeaderboradScreen.h"
#include "game/League/UI/TournamentIntroScreen.h"
#include "game/Modules/UI/ScreenManager.h"
#include "game/Modules/Utility/Level/LevelHelper.h"

namespace quorlin {
namespace {
bool WantsIntro() {
    // True for a player at the open level who is in a break, or who has no previous tournament and
    // no tier beyond Inactive.
    const auto& record = TournamentHelper::TournamentPersistedData();
    return LevelHelper::GetLevelIndex() >= TournamentHelper::OpenLevel() &&
           (record.IsInBreak || (!record.PreviousTournament && !TournamentHelper::IsTournamentActive()));
}
}  // namespace

bool TournamentFlowItem::ShouldProcess(bool) { return TournamentHelper::IsCurrentTournamentEnded() || WantsIntro(); }

bool TournamentFlowItem::InFTUETillLevel(int, int& firstFTUElevel) {
    firstFTUElevel = -1;
    return false;
}

void TournamentFlowItem::Process(Completion onComplete) {
    // Runs before the checks below, so a tournament whose time has just passed already counts as
    // ended in this same step.
    TournamentHelper::EndTournamentIfNeeded();
    if (IsReadyToProcess(true)) {
        if (TournamentHelper::IsCurrentTournamentEnded()) {
            auto parameters = std::make_shared<LeagueLeaderboradScreenParameters>();
            parameters->showInfoButton = false;
            parameters->onFlowComplete = std::move(onComplete);
            ScreenManager::ShowScreen(TournamentScreenHelper::GetLeaderboardScreenForTournament(), parameters, "",
                                      "tournament_flow");
            // The callback was moved into the screen's parameters, so falling through would reach
            // a moved-from onComplete.
            return;
        }
        if (WantsIntro()) {
            auto parameters = std::make_shared<TournamentIntroScreenParameters>();
            parameters->onFlowComplete = std::move(onComplete);
            ScreenManager::ShowScreen(ScreenType::TournamentIntroScreen, parameters, "", "tournament_flow");
            return;
        }
    }
    if (onComplete) onComplete();
}

}  // namespace quorlin
