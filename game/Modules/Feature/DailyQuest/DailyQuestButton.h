#pragma once
#include "engine/Component.h"
#include "engine/Event.h"

namespace quorlin {

// The menu's quest button: opens the day's quests, shows a dot while a
// quest waits for its claim, and its tutorial hand once, at the open level.
// It shows from the quests' open level on.
// Template parts: a NuboButton on its object, "TutorialHand", "Notification".
//   {"type": "DailyQuestButton"}
class DailyQuestButton : public engine::Component {
public:
    void OpenDailyQuestScreen();
    void UpdateTutorialHand();
    void OnNotificationChange();

protected:
    void Awake() override;

private:
    engine::Event<>::Handle _notification;
};

}  // namespace quorlin
