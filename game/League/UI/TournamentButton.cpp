/*
 * Keeps the menu's tournament button in step with the ladder and opens the matching screen on a
 * press. The start and break subscriptions run from Awake to OnDestroy, while the timer that
 * refreshes the notification runs only from OnEnable to OnDisable.
 */
#include "game/League/UI/TournamentButton.h"

#include "game/League/LeagueHelper.h"
#include "game/League/TournamentHelper.h"
#include "game/League/TournamentScreenHelper.h"
#include "game/League/UI/LeagueLeaderboradScreen.h"
#include "game/League/UI/TournamentUiParts.h"
#include "game/Modules/UI/NuboButton.h"
#include "game/Modules/UI/ScreenManager.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/MenuFlow/DynamicFlowSystem.h"
#include "game/Modules/Utility/Timer/TimerHelper.h"

namespace quorlin {
namespace {
using namespace tournament_ui;

// A break hides the button at any level. Outside a break, a player below the opening level still
// sees it while a tournament is active.
bool Hidden() {
    return (LevelHelper::GetLevelIndex() < TournamentHelper::OpenLevel() && !TournamentHelper::IsTournamentActive()) ||
           TournamentHelper::TournamentPersistedData().IsInBreak;
}
}  // namespace

void TournamentButton::Awake() {
    if (auto* button = GetComponent<NuboButton>())
        button->AddListener(engine::WeakCall(this, &TournamentButton::OnButtonClick));
    UpdateTutorialHand();
    Show(*this, "Notification", false);
    // Registered here and not in OnEnable because UpdateLeagueIcon has to reach a hidden button:
    // it is what shows the button again when a tournament starts.
    _start = TournamentHelper::RegisterToTournamentStart(engine::WeakCall(this, &TournamentButton::UpdateLeagueIcon));
    _break = TournamentHelper::RegisterToTournamentBreakStart(engine::WeakCall(this, &TournamentButton::OnBreakStart));
    UpdateLeagueIcon();
}

void TournamentButton::OnDestroy() {
    TournamentHelper::UnregisterFromTournamentStart(_start);
    TournamentHelper::UnregisterFromTournamentBreakStart(_break);
}

void TournamentButton::UpdateLeagueIcon() {
    GetGameObject()->SetActive(!Hidden());
    const int index = TournamentHelper::GetNormalizedLeagueIndex();
    // Switches on the one title matching the index and the other seven off; an index outside 0 to
    // 7 leaves all titles off.
    for (int i = 0; i < 8; ++i) Show(*this, "Titles/" + std::to_string(i), i == index);
}

void TournamentButton::OnEnable() {
    // Returns before registering the timer, so a button that hides itself here does not start
    // refreshing its notification.
    if (Hidden()) {
        GetGameObject()->SetActive(false);
        return;
    }
    _tick = TimerHelper::RegisterToTimer(engine::WeakCall(this, &TournamentButton::UpdateNotification));
}

void TournamentButton::OnDisable() { TimerHelper::UnregisterFromTimer(_tick); }

void TournamentButton::UpdateTutorialHand() { Show(*this, "TutorialHand", false); }

void TournamentButton::UpdateNotification() { Show(*this, "Notification", LeagueHelper::IsNotificationAvailable()); }

void TournamentButton::OnBreakStart() { GetGameObject()->SetActive(false); }

void TournamentButton::OnButtonClick() {
    // When the flow system answers true for the tournament event, the press opens no screen from
    // here.
    if (DynamicFlowSystem::ShouldProcessTheFlow(DynamicFlowEvent::Tournament)) return;
    if (TournamentHelper::IsCurrentTournamentActive()) {
        auto parameters = std::make_shared<LeagueLeaderboradScreenParameters>();
        parameters->showInfoButton = true;
        ScreenManager::ShowScreen(TournamentScreenHelper::GetLeaderboardScreenForTournament(), parameters, "",
                                  "tournament_button");
    } else {
        ScreenManager::ShowScreen(ScreenType::TournamentIntroScreen, "", "tournament_button");
    }
    UpdateTutorialHand();
}

}  // namespace quorlin
