#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Event.h"
#include "engine/Object.h"
#include "game/Modules/Monetization/InAppPurchasing/IAPHelper.h"
#include "game/Modules/Monetization/Shop/ShopItem.h"

namespace quorlin {

class NuboButton;
class UISwipeDetector;

// The shop's subscription card: both subscriptions on two stages, switched by
// the arrows or a swipe, each with its own price button. Shown while
// subscriptions are on and the player has no no-ads. A completed purchase
// hides the card and shows the purchase-success screen, then the reward
// screen, whose end runs the shop's completion.
//
// Template: "RightButton", "LeftButton", the swipe area "Viewport" (a
// UISwipeDetector) holding the strip "Viewport/Stages" with
// "Monthly/BuyButton" and "Lifetime/BuyButton", and the clips
// "SubscriptionSlideAnimationRightShop" and "SubscriptionSlideAnimationLeftShop".
class SubscriptionShopItem : public ShopItem {
public:
    // The product argument is not used: the card sells both subscriptions.
    void Prepare(IAPItemType iapType, const std::string& purchaseSource, std::function<void()> onComplete,
                 std::function<void()> onFailAction) override;
    void UpdateActivity();
    void OnItemBought(const IAPTrack& track);
    void OnRightSwipe();
    void OnLeftSwipe();
    void OnSubscriptionClicked();
    void OnLifeTimeClicked();

    bool IsLeft() const { return _isLeft; }

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Buy(IAPItemType product);
    void OnResult(IAPItemType product, IAPResultType result);

    engine::Tracked<ShopItemButton> subscriptionButton;
    engine::Tracked<ShopItemButton> lifeTimeButton;
    engine::Tracked<NuboButton> rightButton;
    engine::Tracked<NuboButton> leftButton;
    engine::Tracked<UISwipeDetector> uiSwipeDetector;
    IAPHelper::ItemBoughtHandle _itemBought;
    engine::Event<>::Handle _swipeRight;
    engine::Event<>::Handle _swipeLeft;
    uint64_t _subscriptionClick = 0;
    uint64_t _lifeTimeClick = 0;
    bool _clicksBound = false;
    bool _isLeft = true;
};

}  // namespace quorlin
