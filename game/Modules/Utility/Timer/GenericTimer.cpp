/*
 * Keeps a label's text in step with its decider: enabling starts a routine that rewrites the text
 * at once and after each one-second wait, and disabling ends it, leaving the last text in place.
 */
#include "game/Modules/Utility/Timer/GenericTimer.h"

namespace quorlin {

void GenericTimer::OnEnable() {
    // A routine still held from before is stopped first, so two loops never refresh one label.
    StopRoutine(_timerCoroutine);
    _timerCoroutine = StartRoutine(Refresh());
    UpdateVisuals();
}

// The engine stops a component's routines when it is disabled or destroyed.
void GenericTimer::OnDisable() {
    StopRoutine(_timerCoroutine);
    _timerCoroutine = {};
}

void GenericTimer::OnDestroy() { _timerCoroutine = {}; }

engine::Routine GenericTimer::Refresh() {
    for (;;) {
        UpdateVisuals();
        co_await engine::WaitForSeconds(1.0);
    }
}

void GenericTimer::UpdateVisuals() {
    TimeDecider decider = GetDecider();
    // An empty decider leaves the text unchanged.
    if (!decider) return;
    std::string remainingTime;
    bool shouldShowTime = false;
    switch (decider(remainingTime, shouldShowTime)) {
        case EventTimeState::Active: _timeText = remainingTime; break;
        case EventTimeState::NotStarted: _timeText = shouldShowTime ? remainingTime : "START"; break;
        case EventTimeState::Ended: _timeText = shouldShowTime ? remainingTime : "ENDED"; break;
        default: break;
    }
}

}  // namespace quorlin
