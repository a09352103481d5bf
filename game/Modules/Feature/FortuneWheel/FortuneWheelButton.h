#pragma once
#include <string>

#include "game/Modules/Feature/NuboFeature/BaseNuboFeatureSagaButton.h"
#include "game/Modules/Utility/Inventory/InventoryHelper.h"

namespace engine {
class Animator;
}

namespace quorlin {

// The wheel's button on the saga map: opens the wheel screen; it follows the
// wheel tickets held (the notification icon shows while one is left) and,
// once the introduction was closed, idles; before that it shows disabled.
// Parts: an Animator on its object and one on "TicketBadge" (both optional);
// a reward target of the WheelOfLuck type, where the introduction's wheel lands.
class FortuneWheelButton : public BaseNuboFeatureSagaButton {
public:
    NuboFeature GetFeature() const override { return NuboFeature::FortuneWheel; }
    void OnClick() override;
    // Nothing asks the wheel's button to appear.
    void PlayAppearAnimation() override {}
    using BaseNuboFeatureSagaButton::UpdateButtonVisuals;

    // The tutorial hand and the notification icon together.
    void SetTutorialHandNotification(bool state);
    // A third of a second later (on unscaled time), the idle states of the
    // button and of its ticket badge, each when active.
    void PlayIdleAnimation();
    void PlayDisabledAnim();
    void PlayCollectAnim();

    // The states last asked of the button's and the badge's animators.
    const std::string& LastAnimation() const { return _lastAnimation; }
    const std::string& LastTicketAnimation() const { return _lastTicketAnimation; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void OnInventorySpend(int newAmount);
    void PlayIdleNow();
    engine::Animator* TicketAnimator() const;

    InventoryHelper::TrackerHandle _tracker;
    std::string _lastAnimation;
    std::string _lastTicketAnimation;
};

}  // namespace quorlin
