#pragma once
#include <memory>

#include "engine/Event.h"
#include "game/Modules/Utility/MenuFlow/IFlowItem.h"

namespace quorlin {

// Hyper Strike's menu step: the information screen when it is offered;
// else, after a win that counted, the button's progress animation, and at
// the win that reaches the target the activation screen once the animation
// has ended (after the animation's usual time when the menu has no button
// to animate). Every other case completes at once.
class HyperstrikeFlowItem : public IFlowItem, public std::enable_shared_from_this<HyperstrikeFlowItem> {
public:
    // What the step waits without a button to answer: the button's usual
    // delay and fill time.
    static constexpr float kAnimationTimeWithoutButton = 1.2f;

    explicit HyperstrikeFlowItem(bool isAfterWin) : _isAfterWin(isAfterWin) {}
    void Process(Completion onComplete) override;

private:
    void OpenActivationScreen();

    bool _isAfterWin;
    Completion _onComplete;
    bool _activationOpened = false;
    engine::Event<>::Handle _animationComplete;
};

}  // namespace quorlin
