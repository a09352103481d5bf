#pragma once
#include <functional>
#include <string>

#include "game/Modules/Monetization/InAppPurchasing/IAPItemType.h"
#include "game/Modules/Monetization/InAppPurchasing/IAPResultType.h"
#include "game/Modules/UI/BaseScreen.h"

namespace quorlin {

// What a card is prepared with, as screen parameters (no screen of this
// game is opened with them yet). Dropped unopened, they still complete.
class ShopItemParameters : public BaseScreenParameters {
public:
    std::function<void()> onComplete;
    IAPItemType iapType = IAPItemType::coin_1;
    std::string purchaseSource;

    void OnScreenDropped() override {
        if (auto complete = std::move(onComplete)) complete();
    }
};

// A product card: its rewards (coins on "CoinText", unlimited lives on
// "LifeText", boosters in the ShopBoosterLayout below it), its price on the
// ShopItemButton below it, whose press starts the store purchase. A
// completed purchase shows the purchase-success screen, whose close runs the
// card's completion; a failed one the purchase-failed screen.
class ShopItem : public BaseScreen {
public:
    virtual void Prepare(IAPItemType iapType, const std::string& purchaseSource, std::function<void()> onComplete,
                         std::function<void()> onFailAction);
    virtual void OnPurchaseComplete(IAPResultType result);
    void UpdateParameters(const std::string& source, std::function<void()> onComplete);
    void OnItemClicked();

    IAPItemType iapType() const { return _iapType; }
    const std::string& purchaseSource() const { return _purchaseSource; }

protected:
    using BaseScreen::Prepare;

    IAPItemType _iapType = IAPItemType::coin_1;
    std::function<void()> _onComplete;
    std::function<void()> _onFail;
    std::string _purchaseSource;
    uint64_t _clickListener = 0;
    bool _bound = false;
};

// The price button of a card: its active texts read prefix + price + postfix.
class ShopItemButton : public engine::Component {
public:
    void Prepare(IAPItemType type, const std::string& prefix, const std::string& postfix);
};

}  // namespace quorlin
