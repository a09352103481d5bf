#pragma once
#include <string>

#include "game/Modules/Utility/Inventory/InventoryItemType.h"

namespace quorlin {

// Where counts and end times are stored: "inventory_" + type name, and for
// timed items "inventory_" + type name + "_end_time".
class InventoryPersistence {
public:
    static constexpr const char* INVENTORY_PREFIX = "inventory_";
    static constexpr const char* END_TIME_SUFFIX = "_end_time";

    static std::string GetKeyForType(InventoryItemType type);
    static std::string GetEndTimeKeyForType(InventoryItemType type);
    // The stored count, or `defaultValue` (the resource's value) while absent.
    static int Get(InventoryItemType type, int defaultValue);
    static void Set(InventoryItemType type, int value);
    static int GetEndTime(InventoryItemType type);
    static void SetEndTime(InventoryItemType type, int value);
};

}  // namespace quorlin
