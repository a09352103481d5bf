/*
 * Runs a two-stage purchase pop-up from opening to the opener's completion. PrepareOnce wires the
 * buttons and swipes, while Prepare takes the completion out of the base class for each opening
 * and puts the strip and the stage flag back to the left. Both buy buttons go through Buy to
 * OnPurchaseResult. Closing, a successful purchase and a scene change all end in RunOnComplete,
 * which empties the stored callback before calling it, so whichever comes first uses it up.
 */
#include "game/Modules/Monetization/Subscription/SubscriptionScreen.h"

#include "engine/GameObject.h"
#include "game/Game/ChildComponent.h"
#include "game/Modules/Monetization/InAppPurchasing/IAPHelper.h"
#include "game/Modules/Monetization/Shop/ShopItem.h"
#include "game/Modules/Monetization/Subscription/SubscriptionStages.h"
#include "game/Modules/UI/NuboButton.h"
#include "game/Modules/UI/OnCompleteScreenParameters.h"
#include "game/Modules/UI/ScreenButton.h"
#include "game/Modules/UI/ScreenManager.h"
#include "game/Modules/UI/UISwipeDetector.h"

namespace quorlin {
namespace {
constexpr const char* kStages = "Panel/Viewport/Stages";
constexpr const char* kSlideRight = "SubscriptionSlideAnimationRight";
constexpr const char* kSlideLeft = "SubscriptionSlideAnimationLeft";
}  // namespace

void SubscriptionScreen::PrepareOnce() {
    closeButton = WireScreenButton(*this, "Panel/CloseButton", [this] { CloseScreen(); });
    rightButton = WireScreenButton(*this, "Panel/RightButton", [this] { OnRightButtonClicked(); });
    leftButton = WireScreenButton(*this, "Panel/LeftButton", [this] { OnLeftButtonClicked(); });
    WireScreenButton(*this, "Panel/Viewport/Stages/Monthly/BuyButton", [this] { OnSubscriptionBuyClicked(); });
    WireScreenButton(*this, "Panel/Viewport/Stages/Lifetime/BuyButton", [this] { OnLifeTimeBuyClicked(); });
    // The buy buttons are looked up a second time for their price component; the wiring above
    // handles only their clicks.
    subscriptionShopItemButton = ChildComponent<ShopItemButton>(*this, "Panel/Viewport/Stages/Monthly/BuyButton");
    lifeTimeShopItemButton = ChildComponent<ShopItemButton>(*this, "Panel/Viewport/Stages/Lifetime/BuyButton");
    SubscriptionStages::WritePrices(subscriptionShopItemButton.Get(), lifeTimeShopItemButton.Get());
    uiSwipeDetector = ChildComponent<UISwipeDetector>(*this, "Panel/Viewport");
    if (UISwipeDetector* swipe = uiSwipeDetector.Get()) {
        _swipeRight = swipe->OnSwipeRight.Subscribe(engine::WeakCall(this, &SubscriptionScreen::OnRightButtonClicked));
        _swipeLeft = swipe->OnSwipeLeft.Subscribe(engine::WeakCall(this, &SubscriptionScreen::OnLeftButtonClicked));
    }
}

void SubscriptionScreen::Prepare(const std::shared_ptr<BaseScreenParameters>& parameters) {
    // Opened without completion parameters (the no-ads button) it has no completion.
    auto* own = dynamic_cast<OnCompleteScreenParameters*>(parameters.get());
    // The cast also gives null when no parameters were passed at all, so that case takes the plain
    // base path too.
    if (own)
        OnCompleteScreen::Prepare(parameters);
    else
        BaseScreen::Prepare(parameters);
    // The screen runs the opener's completion itself, exactly once.
    _onComplete = own ? OnComplete : nullptr;
    OnComplete = nullptr;
    // The flag and the strip must be reset together. Slide does nothing when the flag already
    // equals the target, so a flag left at false with the strip at x 0 would make the right arrow
    // dead.
    _isInLeftStage = true;
    SubscriptionStages::ResetToLeft(*this, kStages);
}

void SubscriptionScreen::OnRightButtonClicked() {
    SubscriptionStages::Slide(*this, kStages, kSlideRight, false, _isInLeftStage);
}

void SubscriptionScreen::OnLeftButtonClicked() {
    SubscriptionStages::Slide(*this, kStages, kSlideLeft, true, _isInLeftStage);
}

void SubscriptionScreen::OnSubscriptionBuyClicked() { Buy(IAPItemType::limited_sub); }

void SubscriptionScreen::OnLifeTimeBuyClicked() { Buy(IAPItemType::lifetime_sub); }

// The product is captured because the callback receives only the result, and OnPurchaseResult
// needs to know whose rewards to show.
void SubscriptionScreen::Buy(IAPItemType product) {
    IAPHelper::StartPurchase(
        product, PurchaseSource,
        engine::WeakCall(this, [product](SubscriptionScreen& self,
                                         IAPResultType result) { self.OnPurchaseResult(product, result); }),
        {});
}

void SubscriptionScreen::OnPurchaseResult(IAPItemType product, IAPResultType result) {
    // Every result but Success leaves here with the completion still stored, so a later attempt or
    // the close button can run it.
    if (result != IAPResultType::Success) {
        ScreenManager::ShowScreen(ScreenType::PurchaseFail);
        return;
    }
    RunOnComplete();
    // Tested after the completion, which is the opener's code and may have changed whether this
    // screen is active.
    if (isScreenActive) HideScreen();
    // No completion is handed on: it has run above, and the end of the reward screen would run it
    // a second time.
    SubscriptionStages::ShowPurchaseRewards(product, nullptr);
}

void SubscriptionScreen::CloseScreen() {
    RunOnComplete();
    HideScreen();
}

void SubscriptionScreen::RunOnComplete() {
    // Moved to a local and cleared before the call, so a completion that leads back here, for
    // instance through CloseScreen, finds nothing to run. The explicit null is needed because a
    // moved-from std::function has an unspecified value.
    auto complete = std::move(_onComplete);
    _onComplete = nullptr;
    if (complete) complete();
}

void SubscriptionScreen::OnDroppedBySceneChange() { RunOnComplete(); }

void SubscriptionScreen::OnDestroy() {
    for (NuboButton* button : {closeButton.Get(), rightButton.Get(), leftButton.Get()})
        if (button) button->ClearListeners();
    // Only the price components of the buy buttons are kept, so their NuboButton is fetched from
    // the same object.
    for (ShopItemButton* price : {subscriptionShopItemButton.Get(), lifeTimeShopItemButton.Get()})
        if (NuboButton* button = price ? price->GetComponent<NuboButton>() : nullptr) button->ClearListeners();
    _swipeRight.Reset();
    _swipeLeft.Reset();
}

}  // namespace quorlin
