#pragma once
#include "engine/Event.h"
#include "game/Modules/Monetization/Shop/ShopItem.h"
#include "game/Modules/Monetization/SpecialOffer/SpecialOfferHelper.h"

namespace quorlin {

// A special-offer bundle among the shop's cards: shown only while its step
// is among the offers the shop may show for this visit's source, so buying
// one hides it and brings on the next.
//   {"type": "SpecialOfferShopItem", "step": 1}
class SpecialOfferShopItem : public ShopItem {
public:
    void Prepare(IAPItemType iapType, const std::string& purchaseSource, std::function<void()> onComplete,
                 std::function<void()> onFailAction) override;
    void OnPurchaseComplete(IAPResultType result) override;
    void UpdateActivity();

    void Deserialize(const nlohmann::json& data) override;

    SpecialOfferTrackType type = SpecialOfferTrackType::Normal;
    int step = 0;

protected:
    using ShopItem::Prepare;
    void OnDestroy() override { _update.Reset(); }

private:
    engine::Event<>::Handle _update;
};

}  // namespace quorlin
