#pragma once
#include <functional>
#include <optional>
#include <string>

#include "game/Modules/Analytics/ParameterDictionary.h"
#include "game/Modules/Monetization/InAppPurchasing/IAPDataItem.h"
#include "game/Modules/Monetization/InAppPurchasing/IAPResultType.h"
#include "sdk/Store/StoreSdk.h"

namespace quorlin {

// One purchase in flight or just granted; every OnItemBought listener gets it.
class IAPTrack {
public:
    // The attempt id, or "restore" / "pending" when the store delivered a
    // purchase that no attempt of this run started.
    std::string CurrentPurchaseUuid;
    std::string PurchaseSource;
    std::optional<sdk::StoreProduct> Product;
    std::function<void(IAPResultType)> OnPurchaseComplete;
    bool IsRestore = false;
    IAPDataItem BoughtItem;
    bool IsMockPurchase = false;
    // The caller's extra analytics parameters (empty when it gave none).
    ParameterDictionary AdditionalParameters;
};

}  // namespace quorlin
