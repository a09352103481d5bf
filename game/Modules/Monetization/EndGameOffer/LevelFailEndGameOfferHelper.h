#pragma once
#include <functional>
#include <string>
#include <vector>

#include "game/Modules/Monetization/InAppPurchasing/IAPItemType.h"
#include "game/Modules/Monetization/Shop/ShopItem.h"

namespace quorlin {

enum class LevelFailBanners { None = 0, EndGameSpecialOffer1 = 1, EndGameSpecialOffer2 = 2, EndGameSpecialOffer3 = 3 };

// The special-offer banners the end-game offer may show beside its continue,
// in the order they are tried; each switched by its configuration flag.
class LevelFailEndGameOfferHelper {
public:
    struct BannerCheck {
        LevelFailBanners banner;
        std::function<bool()> check;
        std::string name;  // also the banner's template
        IAPItemType product;
    };
    static const std::vector<BannerCheck>& bannerChecks();

    // The first banner whose check passes: its position, template and
    // product. None: false, position 0, no template, end_game_special_offer_3.
    static bool BannerExists(int& position, std::string& prefab, IAPItemType& product);
    // The templates of every passing banner, last row first.
    static std::vector<std::string> GetBanners();
};

// The card on an end-game special-offer banner.
class EndGameSpecialOfferItem : public ShopItem {
public:
    void Prepare(IAPItemType iapType, const std::string& purchaseSource, std::function<void()> onComplete,
                 std::function<void()> onFailAction) override;
};

}  // namespace quorlin
