#pragma once
#include <functional>
#include <string>

#include "game/Modules/Monetization/InAppPurchasing/IAPItemType.h"
#include "game/Modules/Monetization/InAppPurchasing/IAPResultType.h"
#include "game/Modules/UI/BaseScreen.h"

namespace quorlin {

// The screen of one special-offer step (SpecialOffer1 to SpecialOffer7): the
// bundle's rewards (coins on "Panel/CoinText", unlimited lives on
// "Panel/LifeText", boosters in the ShopBoosterLayout below it), the price on
// "Panel/BuyButton" and a close button "Panel/CloseButton". The product is
// the template's field:
//   {"type": "SpecialOfferScreen", "iapType": "special_offer_2"}
// The caller's completion runs exactly once: when the screen is closed, when
// the result screen of a purchase is closed, or when either could not open.
class SpecialOfferScreen : public BaseScreen {
public:
    void PrepareOnce() override;
    void Prepare(const std::shared_ptr<BaseScreenParameters>& parameters) override;
    void OnDroppedBySceneChange() override { RunOnComplete(); }
    virtual void OnPurchaseComplete(IAPResultType result);
    virtual bool ShouldShowOfferScreen() { return false; }

    void Deserialize(const nlohmann::json& data) override;
    IAPItemType iapType() const { return _iapType; }

private:
    void Buy();
    void Close();
    void RunOnComplete();

    IAPItemType _iapType = IAPItemType::special_offer_1;
    std::function<void()> _onComplete;
    std::string _source;
};

}  // namespace quorlin
