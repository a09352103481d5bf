/*
 * Numbers the shop's entries and checks and names those numbers. The shop's layout data lists
 * entries by value and ShopScreen casts them after IsValid, so renumbering an entry changes which
 * card the data shows.
 */
#pragma once
#include <optional>
#include <string_view>

namespace quorlin {

// The entries of the shop. Each names a card template "Shop/Contents/<name>";
// most sell one store product (ShopHelper::TryGetIAPType).
enum class ShopItemType {
    SpecialOffer1 = 0,
    SpecialOffer2 = 1,
    SpecialOffer3 = 2,
    SpecialOffer4 = 3,
    SpecialOffer5 = 4,
    SpecialOffer6 = 5,
    StarterPack = 6,
    MasterPack = 7,
    MegaPack = 8,
    LegendaryPack = 9,
    GiantPack = 10,
    Coin1 = 11,
    Coin2 = 12,
    Coin3 = 13,
    Coin4 = 14,
    BoosterPack1 = 15,
    BoosterPack2 = 16,
    BoosterPack3 = 17,
    UnlimitedLife1Hr = 18,
    SkipAdSpecialOffer1 = 19,
    SkipAdSpecialOffer2 = 20,
    SkipAdSpecialOffer3 = 21,
    SkipAdSpecialOffer4 = 22,
    SkipAdSpecialOffer5 = 23,
    SkipAdTicket1 = 24,
    SkipAdTicket2 = 25,
    SkipAdTicket3 = 26,
    SkipAdTicket4 = 27,
    SkipAdInfo = 28,
    FreeSkipAdTicket = 29,
    // Values do not follow the groups: SpecialOffer7 is 30 while SpecialOffer6 is 5, so a range of
    // values cannot stand for a group.
    SpecialOffer7 = 30,
    EpicPack = 31,
    StarterPack2 = 32,
    Coin5 = 33,
    Coin6 = 34,
    LimitedSub = 35,
    UnlimitedLife24Hrs = 36,
};
// One more than the highest value; IsValid accepts 36 and rejects 37.
constexpr int ShopItemTypeCount = 37;

struct ShopItemTypes {
    static std::string_view Name(ShopItemType type);
    static std::optional<ShopItemType> Parse(std::string_view name);
    static bool IsValid(int value) { return value >= 0 && value < ShopItemTypeCount; }
};

}  // namespace quorlin
