/*
 * Holds the shop's fixed tables: the name of each shop item, the store product behind it, and the
 * groups of items that are listed together. Items are turned into products through TryGetIAPType,
 * which reads shopMap. Two items, SkipAdInfo and FreeSkipAdTicket, have no product, so code that
 * walks a group must be ready for a failed lookup. The tables don't change at run time; only the
 * enabled and notification checks ask other systems.
 */
#include "game/Modules/Monetization/Shop/ShopHelper.h"

#include <array>

#include "game/Modules/Monetization/FreeChest/FreeChestHelper.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"

namespace quorlin {
namespace {
using S = ShopItemType;
using I = IAPItemType;

// Indexed by the numeric value of ShopItemType, so the order here must follow the enum and a new
// item needs its name at the matching position. SpecialOffer7, for example, sits at 30, far from
// SpecialOffer6 at 5. With fewer names than ShopItemTypeCount the array would still compile, but
// its tail would hold null pointers, which Parse must not compare.
constexpr std::array<const char*, ShopItemTypeCount> kNames{"SpecialOffer1",
                                                            "SpecialOffer2",
                                                            "SpecialOffer3",
                                                            "SpecialOffer4",
                                                            "SpecialOffer5",
                                                            "SpecialOffer6",
                                                            "StarterPack",
                                                            "MasterPack",
                                                            "MegaPack",
                                                            "LegendaryPack",
                                                            "GiantPack",
                                                            "Coin1",
                                                            "Coin2",
                                                            "Coin3",
                                                            "Coin4",
                                                            "BoosterPack1",
                                                            "BoosterPack2",
                                                            "BoosterPack3",
                                                            "UnlimitedLife1Hr",
                                                            "SkipAdSpecialOffer1",
                                                            "SkipAdSpecialOffer2",
                                                            "SkipAdSpecialOffer3",
                                                            "SkipAdSpecialOffer4",
                                                            "SkipAdSpecialOffer5",
                                                            "SkipAdTicket1",
                                                            "SkipAdTicket2",
                                                            "SkipAdTicket3",
                                                            "SkipAdTicket4",
                                                            "SkipAdInfo",
                                                            "FreeSkipAdTicket",
                                                            "SpecialOffer7",
                                                            "EpicPack",
                                                            "StarterPack2",
                                                            "Coin5",
                                                            "Coin6",
                                                            "LimitedSub",
                                                            "UnlimitedLife24Hrs"};
}  // namespace

// A value outside the enum's range gives an empty name instead of reading past the table. The
// views point at string literals, so they stay valid for the whole run.
std::string_view ShopItemTypes::Name(ShopItemType type) {
    const int v = static_cast<int>(type);
    return IsValid(v) ? kNames[v] : "";
}

// The match is exact and case-sensitive: "Coin5" is found at position 33 and becomes that enum
// value, while "coin5" gives nullopt.
std::optional<ShopItemType> ShopItemTypes::Parse(std::string_view name) {
    for (int i = 0; i < ShopItemTypeCount; ++i)
        if (name == kNames[i]) return static_cast<ShopItemType>(i);
    return std::nullopt;
}

bool ShopHelper::IsEnabled() { return ConfigSystem::GetBool(ConfigKey::ShopEnabled); }

// The shop's notification depends on the free chest alone; offers and prices play no part in it.
bool ShopHelper::IsNotificationAvailable() { return FreeChestHelper::CanGetFreeChest(); }

// Built on the first call and shared from then on, so the returned reference stays valid. An item
// left out here can't be resolved to a product by TryGetIAPType.
const std::map<ShopItemType, IAPItemType>& ShopHelper::shopMap() {
    static const std::map<ShopItemType, IAPItemType> map{
        {S::SpecialOffer1, I::special_offer_1},
        {S::SpecialOffer2, I::special_offer_2},
        {S::SpecialOffer3, I::special_offer_3},
        {S::SpecialOffer4, I::special_offer_4},
        {S::SpecialOffer5, I::special_offer_5},
        {S::SpecialOffer6, I::special_offer_6},
        {S::StarterPack, I::starter_pack},
        {S::MasterPack, I::master_pack},
        {S::MegaPack, I::mega_pack},
        {S::LegendaryPack, I::legendary_pack},
        {S::GiantPack, I::giant_pack},
        {S::Coin1, I::coin_1},
        {S::Coin2, I::coin_2},
        {S::Coin3, I::coin_3},
        {S::Coin4, I::coin_4},
        {S::BoosterPack1, I::booster_pack_1},
        {S::BoosterPack2, I::booster_pack_2},
        {S::BoosterPack3, I::booster_pack_3},
        {S::UnlimitedLife1Hr, I::unlimited_life_1hr},
        {S::SkipAdSpecialOffer1, I::skip_ad_special_offer_1},
        {S::SkipAdSpecialOffer2, I::skip_ad_special_offer_2},
        {S::SkipAdSpecialOffer3, I::skip_ad_special_offer_3},
        {S::SkipAdSpecialOffer4, I::skip_ad_special_offer_4},
        {S::SkipAdSpecialOffer5, I::skip_ad_special_offer_5},
        {S::SkipAdTicket1, I::skip_ad_1},
        {S::SkipAdTicket2, I::skip_ad_2},
        {S::SkipAdTicket3, I::skip_ad_3},
        {S::SkipAdTicket4, I::skip_ad_4},
        {S::SpecialOffer7, I::special_offer_7},
        {S::EpicPack, I::epic_pack},
        {S::StarterPack2, I::starter_pack_2},
        {S::Coin5, I::coin_5},
        {S::Coin6, I::coin_6},
        {S::LimitedSub, I::limited_sub},
        {S::UnlimitedLife24Hrs, I::unlimited_life_24hrs},
    };
    return map;
}

// Numbers the special offers from 0 without gaps, which the enum values don't do: index 6 is
// SpecialOffer7, whose own value is 30. Casting an index to ShopItemType would therefore work for
// 0 to 5 and give StarterPack for 6.
const std::vector<std::pair<int, ShopItemType>>& ShopHelper::specialOfferMap() {
    static const std::vector<std::pair<int, ShopItemType>> map{
        {0, S::SpecialOffer1}, {1, S::SpecialOffer2}, {2, S::SpecialOffer3}, {3, S::SpecialOffer4},
        {4, S::SpecialOffer5}, {5, S::SpecialOffer6}, {6, S::SpecialOffer7}};
    return map;
}

// On failure iapType keeps the value it came with, so callers have to check the result before
// using it.
bool ShopHelper::TryGetIAPType(ShopItemType type, IAPItemType& iapType) {
    const auto it = shopMap().find(type);
    if (it == shopMap().end()) return false;
    iapType = it->second;
    return true;
}

// SkipAdInfo is listed among the tickets but has nothing to sell, so it has to be told apart
// before a product is looked up.
bool ShopHelper::IsInfoItem(ShopItemType type) { return type == S::SkipAdInfo; }

std::vector<ShopItemType> ShopHelper::GetSpecialOfferItems() {
    return {S::SpecialOffer1, S::SpecialOffer2, S::SpecialOffer3, S::SpecialOffer4,
            S::SpecialOffer5, S::SpecialOffer6, S::SpecialOffer7};
}

std::vector<ShopItemType> ShopHelper::GetSkipAdSpecialOfferItems() {
    return {S::SkipAdSpecialOffer1, S::SkipAdSpecialOffer2, S::SkipAdSpecialOffer3, S::SkipAdSpecialOffer4,
            S::SkipAdSpecialOffer5};
}

// The last two entries have no product in shopMap, so TryGetIAPType returns false for them.
std::vector<ShopItemType> ShopHelper::GetSkipAdTicketItems() {
    return {S::SkipAdTicket1, S::SkipAdTicket2, S::SkipAdTicket3, S::SkipAdTicket4, S::SkipAdInfo, S::FreeSkipAdTicket};
}

std::vector<ShopItemType> ShopHelper::GetBoosterItems() { return {S::BoosterPack1, S::BoosterPack2, S::BoosterPack3}; }

std::vector<ShopItemType> ShopHelper::GetNoAdsItems() { return {S::SpecialOffer1}; }

std::vector<ShopItemType> ShopHelper::GetSubscriptionItems() { return {S::LimitedSub}; }

// StarterPack2 is held back here even though it has a name and a product; every other item passes.
bool ShopHelperItemShowConditions::CanShowItem(ShopItemType type) { return type != S::StarterPack2; }

}  // namespace quorlin
