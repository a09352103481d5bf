#pragma once
#include <map>
#include <vector>

#include "game/Modules/Monetization/InAppPurchasing/IAPItemType.h"
#include "game/Modules/Monetization/Shop/ShopItemType.h"
#include "game/Modules/Utility/Persistence/PersistedItem.h"

namespace quorlin {

// The shop's tables: the product behind each entry and the named groups of
// entries a caller can hide. Every group call answers a new list.
class ShopHelper {
public:
    struct PersistedTypes {
        // The first, free chest was taken.
        static inline const PersistedItem<bool> ShopFreeOpenClaimed{"ShopFreeOpenClaimed", false};
        // The free chest's introduction was closed.
        static inline const PersistedItem<bool> FreeChestIntroScreenShown{"FreeChestIntroScreenShown", false};
    };

    // Configuration ShopEnabled.
    static bool IsEnabled();
    // A free chest can be collected; nothing calls it.
    static bool IsNotificationAvailable();
    static bool TryGetIAPType(ShopItemType type, IAPItemType& iapType);
    static bool IsInfoItem(ShopItemType type);

    static std::vector<ShopItemType> GetSpecialOfferItems();
    static std::vector<ShopItemType> GetSkipAdSpecialOfferItems();
    static std::vector<ShopItemType> GetSkipAdTicketItems();
    static std::vector<ShopItemType> GetBoosterItems();
    static std::vector<ShopItemType> GetNoAdsItems();
    static std::vector<ShopItemType> GetSubscriptionItems();

    static const std::map<ShopItemType, IAPItemType>& shopMap();
    // Special-offer step to its entry (step 0 is the no-ads offer).
    static const std::vector<std::pair<int, ShopItemType>>& specialOfferMap();
};

// Which entries the shop never shows.
class ShopHelperItemShowConditions {
public:
    static bool CanShowItem(ShopItemType type);
};

}  // namespace quorlin
