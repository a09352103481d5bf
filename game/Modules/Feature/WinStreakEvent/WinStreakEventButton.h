#pragma once
#include "engine/Component.h"
#include "engine/Event.h"

namespace quorlin {

// The menu's balloon button: the time left of a run (or to the next day
// run), a start text while a run can be started, a dot while one can; a
// click opens the event screen during a run, else the intro.
// Parts: a NuboButton on its object, "Countdown", "StartText", "TimerParent"
// (with "Timer"), "Notification", "NightVisual", "DayVisual".
class WinStreakEventButton : public engine::Component {
public:
    void OnButtonClick();
    void UpdateVisuals(int secondsLeft);
    void UpdateNotification();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Event<>::Handle _tick;
    engine::Event<int>::Handle _time;
};

}  // namespace quorlin
