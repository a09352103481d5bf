#pragma once
#include <string>
#include <vector>

#include "game/Modules/Monetization/InAppPurchasing/IAPDataItem.h"

namespace quorlin {

// The product catalogue: a built-in resource "IAPData{0}" whose version the
// configuration picks. In JSON: {"Items": [entry...], "AndroidIdPrefix",
// "iOSIdPrefix"}, enumerations as numbers or names, missing keys defaulted.
class IAPData {
public:
    std::vector<IAPDataItem> Items;
    std::string AndroidIdPrefix;
    std::string iOSIdPrefix;

    // The first entry of the product; null when none.
    const IAPDataItem* FindItemWithType(IAPItemType type) const;
    // The first entry whose full store id is `productId` exactly; null when none.
    const IAPDataItem* FindItemWithName(const std::string& productId) const;

    // An unreadable text gives an empty catalogue; a broken entry is left out.
    // Both are logged with `source`.
    static IAPData FromText(const std::string& text, const std::string& source);
};

}  // namespace quorlin
