/*
 * Sells the two subscriptions from one shop card and decides when that card is visible. Prepare
 * stores the shop's callbacks and binds the buttons, swipes and purchase event; it may run again
 * on the same card, so it first takes off what an earlier run added. Both buy buttons lead through
 * Buy to OnResult, which shows the failure screen or hides the card and starts the reward screens.
 * Visibility is worked out again after each reported purchase, and enabling the card returns it to
 * the left stage.
 */
#include "game/Modules/Monetization/Subscription/SubscriptionShopItem.h"

#include "engine/GameObject.h"
#include "game/Game/ChildComponent.h"
#include "game/Modules/Monetization/InAppAdvertisementAdapter/AdManagerAdapter.h"
#include "game/Modules/Monetization/Shop/ShopScreen.h"
#include "game/Modules/Monetization/Subscription/SubscriptionStages.h"
#include "game/Modules/UI/NuboButton.h"
#include "game/Modules/UI/OnCompleteScreenParameters.h"
#include "game/Modules/UI/ScreenManager.h"
#include "game/Modules/UI/UISwipeDetector.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"

namespace quorlin {
namespace {
// Paths start at the card itself, so they lack the leading "Panel/" that the pop-up's paths have.
constexpr const char* kStages = "Viewport/Stages";
constexpr const char* kMonthlyButton = "Viewport/Stages/Monthly/BuyButton";
constexpr const char* kLifetimeButton = "Viewport/Stages/Lifetime/BuyButton";
}  // namespace

void SubscriptionShopItem::Prepare(IAPItemType, const std::string& purchaseSource, std::function<void()> onComplete,
                                   std::function<void()> onFailAction) {
    _iapType = IAPItemType::limited_sub;
    // The old subscription is released before the new one is made, so a repeated Prepare never
    // holds two and one purchase updates the card once.
    _itemBought.Reset();
    _itemBought = IAPHelper::SubscribeOnItemBought(engine::WeakCall(this, &SubscriptionShopItem::OnItemBought));
    rightButton = ChildComponent<NuboButton>(*this, "RightButton");
    leftButton = ChildComponent<NuboButton>(*this, "LeftButton");
    subscriptionButton = ChildComponent<ShopItemButton>(*this, kMonthlyButton);
    lifeTimeButton = ChildComponent<ShopItemButton>(*this, kLifetimeButton);
    // The arrows lose all their listeners, whereas the buy buttons below lose only the card's own,
    // by id, so listeners added there by other code stay.
    for (NuboButton* arrow : {rightButton.Get(), leftButton.Get()})
        if (arrow) arrow->ClearListeners();
    NuboButton* monthly = ChildComponent<NuboButton>(*this, kMonthlyButton);
    NuboButton* lifetime = ChildComponent<NuboButton>(*this, kLifetimeButton);
    // Before the first run the ids hold just their initial 0, which no AddListener call returned,
    // so there is nothing to remove.
    if (_clicksBound) {
        if (monthly) monthly->RemoveListener(_subscriptionClick);
        if (lifetime) lifetime->RemoveListener(_lifeTimeClick);
    }
    if (monthly)
        _subscriptionClick = monthly->AddListener(engine::WeakCall(this, &SubscriptionShopItem::OnSubscriptionClicked));
    if (lifetime)
        _lifeTimeClick = lifetime->AddListener(engine::WeakCall(this, &SubscriptionShopItem::OnLifeTimeClicked));
    _clicksBound = true;
    if (NuboButton* arrow = rightButton.Get())
        arrow->AddListener(engine::WeakCall(this, &SubscriptionShopItem::OnRightSwipe));
    if (NuboButton* arrow = leftButton.Get())
        arrow->AddListener(engine::WeakCall(this, &SubscriptionShopItem::OnLeftSwipe));
    // Must come before the move on the next line: without a fail action this copies onComplete,
    // and after the move there would be nothing dependable to copy. In that case both members hold
    // the same callback.
    _onFail = onFailAction ? std::move(onFailAction) : onComplete;
    _onComplete = std::move(onComplete);
    _purchaseSource = purchaseSource;
    SubscriptionStages::WritePrices(subscriptionButton.Get(), lifeTimeButton.Get());
    uiSwipeDetector = ChildComponent<UISwipeDetector>(*this, "Viewport");
    if (UISwipeDetector* swipe = uiSwipeDetector.Get()) {
        _swipeRight = swipe->OnSwipeRight.Subscribe(engine::WeakCall(this, &SubscriptionShopItem::OnRightSwipe));
        _swipeLeft = swipe->OnSwipeLeft.Subscribe(engine::WeakCall(this, &SubscriptionShopItem::OnLeftSwipe));
    }
}

void SubscriptionShopItem::UpdateActivity() {
    // Both conditions must hold: with subscriptions enabled but no-ads owned, the card is switched
    // off.
    GetGameObject()->SetActive(ConfigSystem::GetBool(ConfigKey::SubscriptionEnabled) && !AdManagerAdapter::IsNoAd());
    // Comes after the activity change so that the layout is computed with the card's new state.
    // Without a ShopScreen in the scene, the card is still switched.
    if (ShopScreen* shop = engine::GameObject::FindObjectOfType<ShopScreen>()) shop->ForceUpdateLayout();
}

// The track is ignored because any purchase may have changed the no-ads state, not just one made
// from this card.
void SubscriptionShopItem::OnItemBought(const IAPTrack&) { UpdateActivity(); }

void SubscriptionShopItem::OnEnable() {
    // A card last left on the right stage has false here. It must become true along with the
    // strip's reset, or Slide would ignore the next move to the right.
    _isLeft = true;
    SubscriptionStages::ResetToLeft(*this, kStages);
}

void SubscriptionShopItem::OnRightSwipe() {
    SubscriptionStages::Slide(*this, kStages, "SubscriptionSlideAnimationRightShop", false, _isLeft);
}

void SubscriptionShopItem::OnLeftSwipe() {
    SubscriptionStages::Slide(*this, kStages, "SubscriptionSlideAnimationLeftShop", true, _isLeft);
}

void SubscriptionShopItem::OnSubscriptionClicked() { Buy(IAPItemType::limited_sub); }

void SubscriptionShopItem::OnLifeTimeClicked() { Buy(IAPItemType::lifetime_sub); }

// Needs an earlier Prepare, which sets the purchase source and the callbacks used in OnResult.
void SubscriptionShopItem::Buy(IAPItemType product) {
    IAPHelper::StartPurchase(
        product, _purchaseSource,
        engine::WeakCall(
            this, [product](SubscriptionShopItem& self, IAPResultType result) { self.OnResult(product, result); }),
        {});
}

void SubscriptionShopItem::OnResult(IAPItemType product, IAPResultType result) {
    if (result != IAPResultType::Success) {
        // The purchase-failed screen does not run these; the shop stays as it was.
        ScreenManager::ShowScreen(ScreenType::PurchaseFail, std::make_shared<OnCompleteScreenParameters>(_onFail));
        return;
    }
    HideScreen();
    // The completion is passed as a copy and runs when the reward screen ends. The card keeps its
    // own, so it can be used again without another Prepare.
    SubscriptionStages::ShowPurchaseRewards(product, _onComplete);
}

void SubscriptionShopItem::OnDestroy() {
    _itemBought.Reset();
    _swipeRight.Reset();
    _swipeLeft.Reset();
    for (NuboButton* arrow : {rightButton.Get(), leftButton.Get()})
        if (arrow) arrow->ClearListeners();
    // The buttons are found by path again, since the card stores only their ShopItemButton. Unlike
    // in Prepare, all their listeners go.
    for (const char* path : {kMonthlyButton, kLifetimeButton})
        if (NuboButton* button = ChildComponent<NuboButton>(*this, path)) button->ClearListeners();
}

}  // namespace quorlin
