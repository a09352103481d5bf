#pragma once
#include <optional>
#include <string_view>

namespace quorlin {

// The pictures the screens ask the sprite libraries for. The trophy types
// follow the league order: trophy = BronzeTrophy + league type.
enum class SpriteType {
    Currency1 = 0,
    Booster1 = 1,
    Booster1Timed = 2,
    Booster2 = 3,
    Booster2Timed = 4,
    Booster3 = 5,
    Booster3Timed = 6,
    NoAds = 7,
    X2Multiplier = 8,
    Life = 9,
    UnlimitedLifeTimed = 10,
    StarCollection = 11,
    SkipAdClicked = 12,
    StarCollectionChestSmall = 50,
    StarCollectionChestMedium = 51,
    StarCollectionChestBig = 52,
    BronzeTrophy = 60,
    SilverTrophy = 61,
    GoldTrophy = 62,
    PlatinumTrophy = 63,
    RubyTrophy = 64,
    LegendTrophy = 65,
    Currency1Ribbon = 80,
    Booster1Ribbon = 81,
    Booster2Ribbon = 82,
    Booster3Ribbon = 83,
    Booster1WhiteBackground = 90,
    Booster2WhiteBackground = 91,
    Booster3WhiteBackground = 92,
    CurrencyPack1 = 100,
    CurrencyPack2 = 101,
    CurrencyPack3 = 102,
    CurrencyPack4 = 103,
    CurrencyPack5 = 104,
    CurrencyPack6 = 105,
    SkipAdTicketPack = 106,
    CurrencyChest1 = 110,
    CurrencyChest2 = 111,
    CurrencyChest3 = 112,
    CurrencyChest4 = 113,
    CurrencyChest5 = 114,
    CurrencyChest6 = 115,
    CurrencyChest7 = 116,
    CurrencyChest8 = 117,
    Booster1Offset = 120,
    Booster2Offset = 121,
    Booster3Offset = 122,
    WheelSpinTicket = 130,
    PreBooster1 = 140,
    PreBooster2 = 141,
    PreBooster3 = 142,
    Booster4 = 150,
    Booster4Timed = 151,
    VehicleMini1 = 1000,
    VehicleSporty1 = 1001,
    VehicleLandy2 = 1002,
    VehicleBull1 = 1003,
};

constexpr int SpriteTypeCount = 57;

struct SpriteTypes {
    // The enum name; empty for a number that is no picture type.
    static std::string_view Name(SpriteType type);
    static bool IsValid(int value);
};

}  // namespace quorlin
