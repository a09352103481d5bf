/*
 * Keeps the race's menu button in step with the race and turns a tap into either the held menu
 * step or a screen. Enabling the button sets the dot and starts a timer that keeps asking the
 * helper whether the dot should show; disabling it ends the timer, so a hidden button does no
 * polling.
 */
#include "game/LevelRace/UI/LevelRaceButton.h"

#include "game/League/UI/TournamentUiParts.h"
#include "game/LevelRace/LevelRaceHelper.h"
#include "game/Modules/UI/NuboButton.h"
#include "game/Modules/UI/ScreenManager.h"
#include "game/Modules/Utility/MenuFlow/DynamicFlowSystem.h"
#include "game/Modules/Utility/Timer/TimerHelper.h"

namespace quorlin {

void LevelRaceButton::Awake() {
    if (!LevelRaceHelper::IsEnable()) GetGameObject()->SetActive(false);
    if (auto* button = GetComponent<NuboButton>())
        button->AddListener(engine::WeakCall(this, &LevelRaceButton::OnButtonClick));
    tournament_ui::Show(*this, "TutorialHand", false);
    tournament_ui::Show(*this, "Notification", false);
}

void LevelRaceButton::OnEnable() {
    UpdateNotification();
    _tick = TimerHelper::RegisterToTimer(engine::WeakCall(this, &LevelRaceButton::UpdateNotification));
}

void LevelRaceButton::OnDisable() { TimerHelper::UnregisterFromTimer(_tick); }

void LevelRaceButton::UpdateNotification() {
    tournament_ui::Show(*this, "Notification", LevelRaceHelper::IsNotificationAvailable());
}

void LevelRaceButton::OnButtonClick() {
    // A true result means the waiting flow step has taken the tap, so no screen is opened on top
    // of it.
    if (DynamicFlowSystem::ShouldProcessTheFlow(DynamicFlowEvent::LevelRace)) return;
    ScreenManager::ShowScreen(LevelRaceHelper::GetScreenTypeToOpen(), "", "level_race_button");
}

}  // namespace quorlin
