/*
 * Maps picture type numbers to names and tells known numbers from unknown ones. Both questions are
 * answered by a linear walk over one table, so a number is valid exactly when it has a row there.
 */
#include "game/Modules/Art/SpriteLibrary/SpriteType.h"

#include <array>
#include <utility>

namespace quorlin {
namespace {
// The numbers have gaps (12 is followed by 50), so a row carries its own number and cannot be
// found by index. They repeat the enum values by hand: a new type needs an enum value, a row here
// and a higher SpriteTypeCount.
constexpr std::array<std::pair<int, std::string_view>, SpriteTypeCount> kTypes{{
    {0, "Currency1"},
    {1, "Booster1"},
    {2, "Booster1Timed"},
    {3, "Booster2"},
    {4, "Booster2Timed"},
    {5, "Booster3"},
    {6, "Booster3Timed"},
    {7, "NoAds"},
    {8, "X2Multiplier"},
    {9, "Life"},
    {10, "UnlimitedLifeTimed"},
    {11, "StarCollection"},
    {12, "SkipAdClicked"},
    {50, "StarCollectionChestSmall"},
    {51, "StarCollectionChestMedium"},
    {52, "StarCollectionChestBig"},
    {60, "BronzeTrophy"},
    {61, "SilverTrophy"},
    {62, "GoldTrophy"},
    {63, "PlatinumTrophy"},
    {64, "RubyTrophy"},
    {65, "LegendTrophy"},
    {80, "Currency1Ribbon"},
    {81, "Booster1Ribbon"},
    {82, "Booster2Ribbon"},
    {83, "Booster3Ribbon"},
    {90, "Booster1WhiteBackground"},
    {91, "Booster2WhiteBackground"},
    {92, "Booster3WhiteBackground"},
    {100, "CurrencyPack1"},
    {101, "CurrencyPack2"},
    {102, "CurrencyPack3"},
    {103, "CurrencyPack4"},
    {104, "CurrencyPack5"},
    {105, "CurrencyPack6"},
    {106, "SkipAdTicketPack"},
    {110, "CurrencyChest1"},
    {111, "CurrencyChest2"},
    {112, "CurrencyChest3"},
    {113, "CurrencyChest4"},
    {114, "CurrencyChest5"},
    {115, "CurrencyChest6"},
    {116, "CurrencyChest7"},
    {117, "CurrencyChest8"},
    {120, "Booster1Offset"},
    {121, "Booster2Offset"},
    {122, "Booster3Offset"},
    {130, "WheelSpinTicket"},
    {140, "PreBooster1"},
    {141, "PreBooster2"},
    {142, "PreBooster3"},
    {150, "Booster4"},
    {151, "Booster4Timed"},
    {1000, "VehicleMini1"},
    {1001, "VehicleSporty1"},
    {1002, "VehicleLandy2"},
    {1003, "VehicleBull1"},
}};
}  // namespace

// Compares numbers, not positions: 60 finds "BronzeTrophy" although that row is the seventeenth.
std::string_view SpriteTypes::Name(SpriteType type) {
    for (const auto& [value, name] : kTypes)
        if (value == static_cast<int>(type)) return name;
    return {};
}

// A range check would not do, because 13 lies between known numbers and is still no type.
bool SpriteTypes::IsValid(int value) {
    for (const auto& [known, name] : kTypes)
        if (known == value) return true;
    return false;
}

}  // namespace quorlin
