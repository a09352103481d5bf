/*
 * Keeps the menu button in step with the win-streak event and picks the screen a click opens.
 * While enabled it holds two registrations: the general timer refreshes the notification dot, and
 * the event's time tracker passes the seconds left to UpdateVisuals. Both are removed on disable.
 * The event's state is read from WinStreakEventHelper at each call and not cached here.
 */
#include "game/Modules/Feature/WinStreakEvent/WinStreakEventButton.h"

#include "game/League/UI/TournamentUiParts.h"
#include "game/Modules/Feature/WinStreakEvent/WinStreakEventHelper.h"
#include "game/Modules/Feature/WinStreakEvent/WinStreakEventIntroScreen.h"
#include "game/Modules/UI/NuboButton.h"
#include "game/Modules/UI/ScreenManager.h"
#include "game/Modules/Utility/MenuFlow/DynamicFlowSystem.h"
#include "game/Modules/Utility/Timer/TimerHelper.h"
#include "game/Modules/Utils/DateTimeUtils.h"

namespace quorlin {
namespace {
using namespace tournament_ui;
}

void WinStreakEventButton::Awake() {
    // Hiding the object does not end Awake; the click listener is still added.
    if (!WinStreakEventHelper::IsEnable()) GetGameObject()->SetActive(false);
    if (auto* button = GetComponent<NuboButton>())
        button->AddListener(engine::WeakCall(this, &WinStreakEventButton::OnButtonClick));
    Show(*this, "Notification", false);
}

void WinStreakEventButton::OnEnable() {
    // Sets the dot at once instead of leaving it to the timer's next call.
    UpdateNotification();
    _tick = TimerHelper::RegisterToTimer(engine::WeakCall(this, &WinStreakEventButton::UpdateNotification));
    _time = WinStreakEventHelper::RegisterTimeTracker(engine::WeakCall(this, &WinStreakEventButton::UpdateVisuals));
}

void WinStreakEventButton::OnDisable() {
    // Each enable registers anew, so without this a button that was switched off and on would be
    // called twice per tick, and also while hidden.
    TimerHelper::UnregisterFromTimer(_tick);
    WinStreakEventHelper::RemoveTracker(_time);
}

void WinStreakEventButton::UpdateNotification() {
    Show(*this, "Notification", WinStreakEventHelper::IsNotificationAvailable());
}

void WinStreakEventButton::UpdateVisuals(int secondsLeft) {
    const EventState state = WinStreakEventHelper::GetPersistedData().State;
    const bool running = state == EventState::InFirst || state == EventState::InSecond;
    // Night covers a night run that can be started, is running or has been completed; anything
    // else shows the day look.
    const bool night = WinStreakEventHelper::CanParticipate(EventStage::Night) || state == EventState::InSecond ||
                       state == EventState::CompletedSecond;
    Show(*this, "NightVisual", night);
    Show(*this, "DayVisual", !night);
    const bool canStart = WinStreakEventHelper::CanParticipate();
    SetLabel(*this, "Countdown", !running && canStart ? "" : DateTimeUtils::GetSecondsString(secondsLeft));
    // Countdown and start text exclude each other: whenever a run can be started, the start text
    // takes the countdown's place.
    Show(*this, "Countdown", !canStart);
    Show(*this, "TimerParent/Timer", !canStart);
    Show(*this, "StartText", canStart);
    // The timer lies inside this parent, so a closed event hides it whatever was set above.
    Show(*this, "TimerParent", WinStreakEventHelper::IsOpen());
}

void WinStreakEventButton::OnButtonClick() {
    // The dynamic flow is asked first; when it takes the click, no screen is opened from here.
    if (DynamicFlowSystem::ShouldProcessTheFlow(DynamicFlowEvent::WinStreak)) return;
    // The event screen also opens when the player has not taken part but no run can be started
    // now. The intro is left for a player who has not taken part and can start one.
    if (WinStreakEventHelper::IsParticipated() || !WinStreakEventHelper::CanParticipate()) {
        auto parameters = std::make_shared<WinStreakEventScreenParameters>();
        parameters->isFirstOpen = false;
        parameters->openType = WinStreakEventScreenOpenType::Normal;
        ScreenManager::ShowScreen(WinStreakEventHelper::EventScreenType(), parameters, "", "win_streak_event_button");
        return;
    }
    auto parameters = std::make_shared<WinStreakEventIntroScreenParameters>();
    parameters->source = "button";
    // Some run can be started at this point and the day run is checked first, so the night intro
    // appears only when the day run is not available.
    ScreenManager::ShowScreen(WinStreakEventHelper::CanParticipate(EventStage::Day)
                                  ? ScreenType::WinStreakEventIntroScreen
                                  : ScreenType::WinStreakEventIntroScreenNight,
                              parameters, "", "win_streak_event_button");
}

}  // namespace quorlin
