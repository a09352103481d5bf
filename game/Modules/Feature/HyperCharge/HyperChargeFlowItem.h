#pragma once
#include <memory>

#include "engine/DelayedCall.h"
#include "engine/Event.h"
#include "game/Modules/Utility/MenuFlow/IFlowItem.h"

namespace quorlin {

// The menu's hypercharge step. With the feature open and no wins it offers
// the information screen once per run and again after each lost charge.
// After a counted win it asks the charge button to animate the new charge;
// the win that completes the charge waits for that animation and then opens
// the activation screen, and the step ends when that screen is done. Without
// a button to answer, the activation screen opens once the animation's time
// has passed, so the flow never waits for ever.
class HyperChargeFlowItem : public IFlowItem, public std::enable_shared_from_this<HyperChargeFlowItem> {
public:
    explicit HyperChargeFlowItem(bool afterWin) : isAfterWin(afterWin) {}
    void Process(Completion onComplete) override;

private:
    void OpenActivationScreen();

    bool isAfterWin = false;
    bool _activationOpened = false;
    Completion _onComplete;
    engine::Event<>::Handle _animationComplete;
    engine::DelayedCallHandle _fallback;
};

}  // namespace quorlin
