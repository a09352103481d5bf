#pragma once
#include <functional>
#include <memory>

#include "engine/Event.h"
#include "engine/Object.h"
#include "game/Modules/Monetization/InAppPurchasing/IAPItemType.h"
#include "game/Modules/Monetization/InAppPurchasing/IAPResultType.h"
#include "game/Modules/UI/OnCompleteScreen.h"

namespace quorlin {

class NuboButton;
class ShopItemButton;
class UISwipeDetector;

// The subscription pop-up: the monthly offer (limited_sub) on the left
// stage, the lifetime one (lifetime_sub) on the right; the arrows and a swipe
// switch between them. A completed purchase runs the opener's completion,
// closes the pop-up and shows the purchase-success and reward screens; a
// failed one shows the purchase-failed screen and the pop-up stays.
//
// Template: "Panel/CloseButton", "Panel/RightButton", "Panel/LeftButton",
// the swipe area "Panel/Viewport" (a UISwipeDetector) holding the strip
// "Panel/Viewport/Stages" with "Monthly/BuyButton" and "Lifetime/BuyButton"
// (ShopItemButtons), and the clips "SubscriptionSlideAnimationRight" and
// "SubscriptionSlideAnimationLeft" on the screen's Animation.
class SubscriptionScreen : public OnCompleteScreen {
public:
    static constexpr const char* PurchaseSource = "subscription_screen";

    void PrepareOnce() override;
    void Prepare(const std::shared_ptr<BaseScreenParameters>& parameters) override;
    void OnRightButtonClicked();
    void OnLeftButtonClicked();
    void OnSubscriptionBuyClicked();
    void OnLifeTimeBuyClicked();
    void CloseScreen();
    // The screen goes with its scene: the opener's completion still runs.
    void OnDroppedBySceneChange() override;

    bool IsInLeftStage() const { return _isInLeftStage; }

protected:
    void OnDestroy() override;

private:
    void Buy(IAPItemType product);
    void OnPurchaseResult(IAPItemType product, IAPResultType result);
    void RunOnComplete();

    engine::Tracked<ShopItemButton> subscriptionShopItemButton;
    engine::Tracked<ShopItemButton> lifeTimeShopItemButton;
    engine::Tracked<NuboButton> closeButton;
    engine::Tracked<NuboButton> rightButton;
    engine::Tracked<NuboButton> leftButton;
    engine::Tracked<UISwipeDetector> uiSwipeDetector;
    engine::Event<>::Handle _swipeRight;
    engine::Event<>::Handle _swipeLeft;
    bool _isInLeftStage = true;
    std::function<void()> _onComplete;
};

}  // namespace quorlin
