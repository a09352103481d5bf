#pragma once
#include <string>

#include "game/Modules/Utility/Inventory/AnalyticsMappingEnum.h"

namespace quorlin {

// One entry of the "InventoryData" resource.
struct InventoryDataItem {
    std::string name;      // the InventoryItemType name, as spelled in the enum
    int defaultValue = 0;  // the count of a fresh install
    bool isTimed = false;  // counts seconds
    AnalyticsMappingEnum mappingEnum = AnalyticsMappingEnum::none;
    bool isRestorable = false;  // read by the purchase module when it grants a product
};

}  // namespace quorlin
