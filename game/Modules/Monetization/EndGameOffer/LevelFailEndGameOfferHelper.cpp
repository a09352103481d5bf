/*
 * Chooses special-offer banners from one fixed table whose rows pair a condition with a name and a
 * product. BannerExists walks it forwards and stops at the first pass, while GetBanners walks it
 * backwards and collects each pass. The conditions run again on every call, so a changed flag,
 * purchase count or segment shows at the next one.
 */
#include "game/Modules/Monetization/EndGameOffer/LevelFailEndGameOfferHelper.h"

#include "game/Modules/Analytics/SegmentationHelper.h"
#include "game/Modules/Monetization/InAppPurchasing/IAPHelper.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"

namespace quorlin {

const std::vector<LevelFailEndGameOfferHelper::BannerCheck>& LevelFailEndGameOfferHelper::bannerChecks() {
    // Row order is precedence. Offer 3 needs its flag and at least one purchase of offer 1, offer
    // 1 needs a payer, and offer 2 needs only its flag, so it catches players the rows above turn
    // down.
    static const std::vector<BannerCheck> checks{
        {LevelFailBanners::EndGameSpecialOffer3,
         [] {
             return ConfigSystem::GetBool(ConfigKey::EndGameSpecialOffer3Enabled) &&
                    IAPHelper::GetPurchaseCountForItem(IAPItemType::end_game_special_offer_1) > 0;
         },
         "EndGameSpecialOffer3", IAPItemType::end_game_special_offer_3},
        {LevelFailBanners::EndGameSpecialOffer1,
         [] {
             return ConfigSystem::GetBool(ConfigKey::EndGameSpecialOffer1Enabled) &&
                    SegmentationHelper::IAPSegment() == PlayerSegment::Payer;
         },
         "EndGameSpecialOffer1", IAPItemType::end_game_special_offer_1},
        {LevelFailBanners::EndGameSpecialOffer2,
         [] { return ConfigSystem::GetBool(ConfigKey::EndGameSpecialOffer2Enabled); }, "EndGameSpecialOffer2",
         IAPItemType::end_game_special_offer_2},
    };
    return checks;
}

bool LevelFailEndGameOfferHelper::BannerExists(int& position, std::string& prefab, IAPItemType& product) {
    const auto& checks = bannerChecks();
    for (const BannerCheck& row : checks)
        if (row.check()) {
            // This is the enum's value, not the row number: a pass in the first row gives 3.
            position = static_cast<int>(row.banner);
            prefab = row.name;
            product = row.product;
            return true;
        }
    position = 0;
    prefab.clear();
    // The product is filled in even on failure, so callers must go by the return value.
    product = IAPItemType::end_game_special_offer_3;
    return false;
}

std::vector<std::string> LevelFailEndGameOfferHelper::GetBanners() {
    std::vector<std::string> banners;
    const auto& checks = bannerChecks();
    // If all three pass, the result is offer 2, offer 1, offer 3.
    for (auto it = checks.rbegin(); it != checks.rend(); ++it)
        if (it->check()) banners.push_back(it->name);
    return banners;
}

void EndGameSpecialOfferItem::Prepare(IAPItemType iapType, const std::string& purchaseSource,
                                      std::function<void()> onComplete, std::function<void()> onFailAction) {
    ShopItem::Prepare(iapType, purchaseSource, std::move(onComplete), std::move(onFailAction));
}

}  // namespace quorlin
