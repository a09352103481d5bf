/*
 * Puts one fixed product on the ShopItem beside it and, once that is bought, hides the screen and
 * runs the completion held by OnCompleteScreen.
 */
#include "game/Modules/Monetization/Shop/InGameSpecialOfferScreen.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "game/Modules/Monetization/Shop/ShopHelper.h"
#include "game/Modules/Monetization/Shop/ShopItem.h"

namespace quorlin {

void InGameSpecialOfferScreen::Prepare(const std::shared_ptr<BaseScreenParameters>& parameters) {
    OnCompleteScreen::Prepare(parameters);
    ShopItem* card = GetComponent<ShopItem>();
    IAPItemType product{};
    // Both are needed: the card on the same object, and an entry for SpecialOffer1 in the shop
    // map, which fills product. Otherwise the card is not prepared.
    if (!card || !ShopHelper::TryGetIAPType(ShopItemType::SpecialOffer1, product)) {
        engine::Log::Error(GetName() + ": InGameSpecialOfferScreen needs a ShopItem on its object");
        return;
    }
    card->Prepare(product, kPurchaseSource,
                  engine::WeakCall(this,
                                   [](InGameSpecialOfferScreen& self) {
                                       self.HideScreen();
                                       // The caller's completion waits on this screen: it runs once it is gone.
                                       self.TriggerOnComplete();
                                   }),
                  nullptr);
}

}  // namespace quorlin
