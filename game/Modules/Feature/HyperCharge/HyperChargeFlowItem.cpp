/*
 * Ends the step by one of three routes: the information screen takes over the completion, the
 * completion runs at once, or it is kept until the activation screen is done. On the last route
 * the animation's end event and a timer may both ask for the screen, and a flag lets the first one
 * through. Both hold the item weakly, so the flow can drop it while they wait.
 */
#include "game/Modules/Feature/HyperCharge/HyperChargeFlowItem.h"

#include <utility>

#include "game/Modules/Feature/HyperCharge/HyperChargeHelper.h"
#include "game/Modules/Feature/HyperCharge/HyperChargeProgressVisual.h"
#include "game/Modules/UI/ScreenManager.h"

namespace quorlin {

void HyperChargeFlowItem::Process(Completion onComplete) {
    if (HyperChargeHelper::ShouldShowScreenFlow()) {
        ScreenManager::ShowScreen(ScreenType::HyperChargeScreen, std::move(onComplete), "", "flow");
        return;
    }
    if (!isAfterWin || !HyperChargeHelper::ShouldPlayProgressAnimation()) {
        onComplete();
        return;
    }
    const bool answered = HyperChargeHelper::OnProgressAnimationStart().Count() > 0;
    if (!HyperChargeHelper::ShouldShowActivationScreenFlow()) {
        HyperChargeHelper::RaiseProgressAnimationStart();
        onComplete();
        return;
    }
    _onComplete = std::move(onComplete);
    _activationOpened = false;
    std::weak_ptr<HyperChargeFlowItem> self = weak_from_this();
    auto open = [self] {
        if (auto item = self.lock()) item->OpenActivationScreen();
    };
    // Subscribed before the start is raised, so an animation that ends inside that call is still
    // heard.
    _animationComplete = HyperChargeHelper::OnProgressAnimationComplete().Subscribe(open);
    if (!answered)
        _fallback = engine::DelayedCalls::Add(HyperChargeProgressVisual::DefaultAnimationTime(), open,
                                              /*unscaled=*/true);
    HyperChargeHelper::RaiseProgressAnimationStart();
}

void HyperChargeFlowItem::OpenActivationScreen() {
    if (_activationOpened) return;
    _activationOpened = true;
    engine::DelayedCalls::Kill(_fallback);
    // The flow may drop this step meanwhile; the screen's completion keeps it.
    ScreenManager::ShowScreen(
        ScreenType::HyperChargeActivationScreen,
        [item = shared_from_this()] {
            item->_animationComplete.Reset();
            // Moved out first so the completion can run only once; the closed event follows it,
            // after the step has ended.
            auto done = std::move(item->_onComplete);
            item->_onComplete = nullptr;
            if (done) done();
            HyperChargeHelper::RaiseActivationScreenClosed();
        },
        "", "flow");
}

}  // namespace quorlin
