/*
 * Shows or hides one shop card according to the bought steps and the source of the shop visit.
 * Prepare sets the first state and subscribes to the update event; a successful purchase goes to
 * SpecialOfferBought, which raises that event, so the prepared cards recheck themselves.
 */
#include "game/Modules/Monetization/SpecialOffer/SpecialOfferShopItem.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/TemplateFields.h"
#include "game/Modules/Monetization/Shop/ShopHelper.h"
#include "game/Modules/Monetization/Shop/ShopScreen.h"

namespace quorlin {

void SpecialOfferShopItem::Deserialize(const nlohmann::json& data) {
    ShopItem::Deserialize(data);
    step = engine::TemplateFields::Int(data, "step", step, "SpecialOfferShopItem");
}

void SpecialOfferShopItem::Prepare(IAPItemType iapType, const std::string& purchaseSource,
                                   std::function<void()> onComplete, std::function<void()> onFailAction) {
    ShopItem::Prepare(iapType, purchaseSource, std::move(onComplete), std::move(onFailAction));
    UpdateActivity();
    // Replaces an earlier subscription, so a card prepared again listens once.
    _update = SpecialOfferHelper::OnSpecialOfferUpdate().Subscribe(
        engine::WeakCall(this, &SpecialOfferShopItem::UpdateActivity));
}

// Turns the step into its shop item type through specialOfferMap and looks for that type among the
// offers to show. A step without a map entry stays hidden.
void SpecialOfferShopItem::UpdateActivity() {
    const auto& map = ShopHelper::specialOfferMap();
    const auto entry = std::find_if(map.begin(), map.end(), [this](const auto& pair) { return pair.first == step; });
    const std::string& source = ShopScreen::Source();
    // A source containing "ego_" asks for the end-game selection, and one containing "life_" hides
    // offers without lives; both can hold at once.
    const std::vector<ShopItemType> shown = SpecialOfferHelper::GetBundleSpecialOffersToShow(
        source.find("ego_") != std::string::npos, source.find("life_") != std::string::npos);
    const bool active = entry != map.end() && std::find(shown.begin(), shown.end(), entry->second) != shown.end();
    GetGameObject()->SetActive(active);
    // The layout is refreshed after the active state has changed, so that it counts the right
    // cards.
    if (ShopScreen* shop = GetComponentInParent<ShopScreen>(true)) shop->ForceUpdateLayout();
}

void SpecialOfferShopItem::OnPurchaseComplete(IAPResultType result) {
    ShopItem::OnPurchaseComplete(result);
    if (result == IAPResultType::Success) SpecialOfferHelper::SpecialOfferBought(type, step);
}

}  // namespace quorlin
