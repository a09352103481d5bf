#pragma once
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/Modules/Monetization/InAppPurchasing/IAPDataItemProcessingType.h"
#include "game/Modules/Monetization/InAppPurchasing/IAPItemType.h"
#include "game/Modules/Utility/Inventory/RewardData.h"
#include "sdk/Store/StoreSdk.h"

namespace quorlin {

// One catalogue entry: a product, its names in the stores, its store kind,
// how it is granted and what one purchase grants.
class IAPDataItem {
public:
    std::string AndroidName;
    std::string iOSName;
    IAPItemType EnumValue = IAPItemType::special_offer_1;
    IAPDataItemProcessingType ProcessingType = IAPDataItemProcessingType::InventoryReward;
    sdk::StoreProductType ProductType = sdk::StoreProductType::Consumable;
    std::vector<RewardData> Rewards;

    // The store product id: the active prefix followed by AndroidName.
    std::string GetNameWithPrefix() const;
    // The store name without the package-like part in front of it.
    std::string GetPrefixlessName(bool isIOS) const;

    // None, with the reason logged, for an entry that is not a valid record.
    static std::optional<IAPDataItem> FromJson(const nlohmann::json& json);
};

}  // namespace quorlin
