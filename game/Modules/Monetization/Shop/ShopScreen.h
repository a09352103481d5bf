#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/AnimationCurve.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "game/Modules/Monetization/InAppPurchasing/IAPHelper.h"
#include "game/Modules/Monetization/Shop/ShopItemType.h"
#include "game/Modules/Monetization/Shop/ShopScreenParameters.h"
#include "game/Modules/UI/BaseScreen.h"

namespace engine {
class RectTransform;
}

namespace quorlin {

class ShopItem;

// The shop: the product cards, block by block in the order of the layout
// asset "Shop/ShopData", built at the first show in a scene and refreshed at
// every later one. Each show rebinds the cards' purchase completion and
// source; a completed purchase runs the show's completion once the player
// closes the success screen (and closes the shop when asked to).
class ShopScreen : public BaseScreen {
public:
    // The source of the latest show (read by the special-offer card).
    static const std::string& Source();

    void Prepare(const std::shared_ptr<BaseScreenParameters>& parameters) override;
    void RefreshItems();
    void ForceUpdateLayout();
    void InstantScrollToTop();
    void ScrollToSkipAdInfo() {}
    // After 0.3 s the list moves over 1 s until the free ticket card is in view.
    void ScrollToFreeSkipAd();
    // Not clickable: the click blocker swallows every tap on the shop.
    void SetClickable(bool clickable);
    // Where a flying skip-ad ticket lands ("TicketTarget").
    engine::RectTransform* TicketTargetRect() const;
    void ExitButtonClicked();
    void OnItemBought(const IAPTrack& track);

    // The registered cards, in registration order.
    const std::vector<std::pair<ShopItemType, engine::Tracked<ShopItem>>>& Items() const { return _shopItems; }
    ShopItem* Item(ShopItemType type) const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void InstantiateProduct(ShopItemType type, engine::Transform* block);
    void StartScrollToFreeSkipAd();
    std::function<void()> CardCompletion();

    bool _prepared = false;
    std::function<void()> _onScreenClosed;
    std::function<void()> _purchaseComplete;
    std::vector<std::pair<ShopItemType, engine::Tracked<ShopItem>>> _shopItems;
    std::shared_ptr<ShopScreenParameters> _parameters;
    IAPHelper::ItemBoughtHandle _itemBought;
};

// The shop button of the menu: opens the shop (source "shop"); hidden while
// the shop is switched off. Its badge "Notification" shows while a free
// chest is ready, once the free chest's introduction was closed.
class ShopButton : public engine::Component {
public:
    // The badge lights up (the introduction's chest has landed).
    void PlayCollectAnim();
    void CheckBadge();

protected:
    void Start() override;
    void OnEnable() override;
};

// A shop button in a top bar: opens the shop with the source "menu_" + its
// source + "_hud".
//   {"type": "ShopButtonHUD", "source": "coin"}
class ShopButtonHUD : public engine::Component {
public:
    std::string source;
    void Deserialize(const nlohmann::json& data) override;

protected:
    void Awake() override;
};

// The free skip-ad ticket card, shown while a free ticket may be claimed.
// The claim grants the ticket held back, flies a copy of the ticket image to
// the shop's ticket target behind the shop's click blocker and releases the
// ticket when the copy lands; the card hides for good.
//   {"type": "FreeSkipAdShopItem", "claimButton": "ClaimButton", "ticketImage": "Ticket", "duration": 0.8,
//    "moveCurve": [[0,0,0,0],[1,1,0,0]], "speedCurve": [...], "sizeCurve": [...]}
class FreeSkipAdShopItem : public engine::Component {
public:
    std::string claimButton = "ClaimButton";
    std::string ticketImage = "Ticket";
    engine::AnimationCurve moveCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    engine::AnimationCurve speedCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    engine::AnimationCurve sizeCurve = engine::AnimationCurve::Constant(0, 1, 1);
    float duration = 0.8f;

    void Deserialize(const nlohmann::json& data) override;
    void UpdateActivity();
    void Claim();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Event<>::Handle _claimed;
};

}  // namespace quorlin
