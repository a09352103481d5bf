/*
 * Decides which Hyper Strike step the menu shows and when the next one may begin. With a target of
 * 5, a win to 3 starts the animation and completes at once, a win to 5 holds the completion until
 * the activation screen closes, and a win to 6 passes straight through.
 */
#include "game/Modules/Feature/Hyperstrike/HyperstrikeFlowItem.h"

#include "engine/Tween.h"
#include "game/Modules/Feature/Hyperstrike/HyperstrikeHelper.h"
#include "game/Modules/UI/ScreenManager.h"

namespace quorlin {

void HyperstrikeFlowItem::Process(Completion onComplete) {
    if (HyperstrikeHelper::ShouldShowScreenFlow()) {
        ScreenManager::ShowScreen(ScreenType::HyperstrikeScreen, std::move(onComplete), "", "hyperstrike_flow");
        return;
    }
    if (!_isAfterWin || !HyperstrikeHelper::ShouldPlayProgressAnimation()) {
        if (onComplete) onComplete();
        return;
    }
    if (!HyperstrikeHelper::ShouldShowActivationScreenFlow()) {
        HyperstrikeHelper::RaiseProgressAnimationStart();
        if (onComplete) onComplete();
        return;
    }
    _onComplete = std::move(onComplete);
    // Counted before the start event is raised, and the subscription also comes first, so an
    // answer given during the raise is not missed.
    const bool buttonAnimates = HyperstrikeHelper::OnProgressAnimationStart().Count() > 0;
    // The callbacks hold only a weak pointer, so neither the event nor the delayed call keeps this
    // item alive.
    std::weak_ptr<HyperstrikeFlowItem> weak = weak_from_this();
    _animationComplete = HyperstrikeHelper::OnProgressAnimationComplete().Subscribe([weak] {
        if (auto self = weak.lock()) self->OpenActivationScreen();
    });
    HyperstrikeHelper::RaiseProgressAnimationStart();
    // No button answers without a menu button to animate: the step goes on
    // when the animation would have ended instead of waiting for ever.
    if (!buttonAnimates)
        engine::Tweens::DelayedCall(kAnimationTimeWithoutButton, [weak] {
            if (auto self = weak.lock()) self->OpenActivationScreen();
        });
}

void HyperstrikeFlowItem::OpenActivationScreen() {
    // The event and the delayed call both lead here, and only the first may open the screen.
    if (_activationOpened) return;
    _activationOpened = true;
    _animationComplete.Reset();
    // The completion moves into the callback, which then no longer needs this item. The step is
    // completed before the button is told to show "Active".
    auto closed = [done = std::move(_onComplete)] {
        if (done) done();
        HyperstrikeHelper::RaiseActivationScreenClosed();
    };
    _onComplete = nullptr;
    ScreenManager::ShowScreen(ScreenType::HyperstrikeActivationScreen, std::move(closed), "", "hyperstrike_flow");
}

}  // namespace quorlin
