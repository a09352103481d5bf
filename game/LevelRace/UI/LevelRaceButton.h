#pragma once
#include "engine/Component.h"
#include "engine/Event.h"

namespace quorlin {

// The menu's race button: opens the screen that fits the race's state, or
// releases the race's held menu step. The dot shows while a race can be
// joined. Hidden while the race is switched off.
// Template parts: a NuboButton on its object, "TutorialHand", "Notification".
class LevelRaceButton : public engine::Component {
public:
    void OnButtonClick();
    void UpdateNotification();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Event<>::Handle _tick;
};

}  // namespace quorlin
