#pragma once
#include "engine/Event.h"
#include "game/Modules/UI/BaseScreen.h"
#include "game/Modules/UI/BoosterPanel/BoosterController.h"

namespace quorlin {

// A booster's explanation. Either exit button closes it, and so does a
// booster becoming selected while it is shown.
class InfoScreen : public BaseScreen {
public:
    void OnExitButtonClicked();
    void OnBoosterStateChanged(BoosterType type, BoosterController::StateChange change);

protected:
    void Start() override;

private:
    engine::Event<BoosterType, BoosterController::StateChange>::Handle _boosterStateChanged;
};

}  // namespace quorlin
