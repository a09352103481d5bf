#pragma once
#include <string>
#include <vector>

#include "game/Modules/Utility/Inventory/InventoryDataItem.h"

namespace quorlin {

// The built-in resource "InventoryData": {"Items": [ {"name", "defaultValue",
// "isTimed", "mappingEnum" (number or slot name), "isRestorable"}, ... ]}.
struct InventoryData {
    std::vector<InventoryDataItem> Items;

    // Entries that cannot be read are logged and left out.
    static InventoryData Parse(const std::string& text);
    static InventoryData Load();
};

}  // namespace quorlin
