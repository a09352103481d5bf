#pragma once
#include <optional>
#include <string_view>

namespace quorlin {

// Everything the player owns in countable form. Timed types count seconds.
enum class InventoryItemType {
    Currency1 = 0,  // coins
    Booster1 = 1,   // swap
    Booster1Timed = 2,
    Booster2 = 3,  // teleport
    Booster2Timed = 4,
    Booster3 = 5,
    Booster3Timed = 6,
    NoAds = 7,
    X2Multiplier = 8,
    Life = 9,
    UnlimitedLifeTimed = 10,
    SkipAdTicket = 11,
    PreBooster1 = 12,
    PreBooster2 = 13,
    PreBooster3 = 14,
    PreBooster1Timed = 15,
    PreBooster2Timed = 16,
    PreBooster3Timed = 17,
    WheelSpinTicket = 18,
    Booster4 = 19,
    Booster4Timed = 20,
};

constexpr int InventoryItemTypeCount = 21;

struct InventoryItemTypes {
    static std::string_view Name(InventoryItemType type);
    // Exact enum names only.
    static std::optional<InventoryItemType> Parse(std::string_view name);
    static bool IsValid(int value) { return value >= 0 && value < InventoryItemTypeCount; }
};

}  // namespace quorlin
