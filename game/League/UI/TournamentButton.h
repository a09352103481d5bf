#pragma once
#include "engine/Component.h"
#include "engine/Event.h"

namespace quorlin {

// The menu's tournament button: the title of the running tier or league and
// its time left; it opens the running leaderboard, else the intro, and hides
// while the ladder is locked or in a break.
//
// Template parts: a NuboButton on its object, "Titles/0" .. "Titles/7" (one
// per normalized league index), "TutorialHand", "Notification".
class TournamentButton : public engine::Component {
public:
    void UpdateLeagueIcon();
    void UpdateTutorialHand();
    void UpdateNotification();
    void OnBreakStart();
    void OnButtonClick();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Event<>::Handle _start;
    engine::Event<>::Handle _break;
    engine::Event<>::Handle _tick;
};

}  // namespace quorlin
