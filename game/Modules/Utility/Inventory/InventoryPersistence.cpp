/*
 * Maps each item type to its keys in the preference store and reads or writes plain ints there. It
 * applies no limits and notifies nobody; InventoryHelper does that on top.
 */
#include "game/Modules/Utility/Inventory/InventoryPersistence.h"

#include "engine/PlayerPrefs.h"

namespace quorlin {
using engine::PlayerPrefs;

// Life becomes "inventory_Life". An invalid type has an empty name, leaving the bare prefix, so
// callers check the type before writing.
std::string InventoryPersistence::GetKeyForType(InventoryItemType type) {
    return std::string(INVENTORY_PREFIX) + std::string(InventoryItemTypes::Name(type));
}
std::string InventoryPersistence::GetEndTimeKeyForType(InventoryItemType type) {
    return GetKeyForType(type) + END_TIME_SUFFIX;
}
int InventoryPersistence::Get(InventoryItemType type, int defaultValue) {
    return PlayerPrefs::GetInt(GetKeyForType(type), defaultValue);
}
void InventoryPersistence::Set(InventoryItemType type, int value) { PlayerPrefs::SetInt(GetKeyForType(type), value); }
// An end time never stored reads as 0.
int InventoryPersistence::GetEndTime(InventoryItemType type) {
    return PlayerPrefs::GetInt(GetEndTimeKeyForType(type), 0);
}
void InventoryPersistence::SetEndTime(InventoryItemType type, int value) {
    PlayerPrefs::SetInt(GetEndTimeKeyForType(type), value);
}

}  // namespace quorlin
