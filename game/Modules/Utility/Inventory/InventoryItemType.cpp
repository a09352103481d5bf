/*
 * Translates between item types and their names through one table indexed by enum value. Name is a
 * direct index and Parse a search.
 */
#include "game/Modules/Utility/Inventory/InventoryItemType.h"

#include <array>

namespace quorlin {
namespace {
// Order must match the enum values. The names also form the preference keys, so changing one would
// detach counts already saved under it.
constexpr std::array<std::string_view, InventoryItemTypeCount> kNames{
    "Currency1",          "Booster1",
    "Booster1Timed",      "Booster2",
    "Booster2Timed",      "Booster3",
    "Booster3Timed",      "NoAds",
    "X2Multiplier",       "Life",
    "UnlimitedLifeTimed", "SkipAdTicket",
    "PreBooster1",        "PreBooster2",
    "PreBooster3",        "PreBooster1Timed",
    "PreBooster2Timed",   "PreBooster3Timed",
    "WheelSpinTicket",    "Booster4",
    "Booster4Timed",
};
}  // namespace

std::string_view InventoryItemTypes::Name(InventoryItemType type) {
    const int v = static_cast<int>(type);
    // An invalid type gives an empty name.
    return IsValid(v) ? kNames[static_cast<size_t>(v)] : std::string_view();
}

std::optional<InventoryItemType> InventoryItemTypes::Parse(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<InventoryItemType>(i);
    return std::nullopt;
}

}  // namespace quorlin
