/*
 * Turns product enum values into their text names and back, with both directions served by one
 * compile-time table so that they cannot disagree.
 */
#include "game/Modules/Monetization/InAppPurchasing/IAPItemType.h"

#include "game/Modules/Utils/EnumNameTable.h"

namespace quorlin {
namespace {
// The strings carry no enum value, so position is what ties them together: coin_1 = 11 is the
// twelfth entry. A new product needs its name at the matching position here as well as the enum
// value and a raised IAPItemTypeCount. A string left out in the middle shifts the names after it,
// and std::array fills the unused end with empty names instead of refusing to compile.
constexpr EnumNameTable<IAPItemType, IAPItemTypeCount> kNames{std::array<std::string_view, IAPItemTypeCount>{
    "special_offer_1",
    "special_offer_2",
    "special_offer_3",
    "special_offer_4",
    "special_offer_5",
    "special_offer_6",
    "starter_pack",
    "master_pack",
    "mega_pack",
    "legendary_pack",
    "giant_pack",
    "coin_1",
    "coin_2",
    "coin_3",
    "coin_4",
    "booster_pack_1",
    "booster_pack_2",
    "booster_pack_3",
    "end_game_special_offer_1",
    "unlimited_life_1hr",
    "end_game_special_offer_2",
    "special_offer_7",
    "end_game_special_offer_3",
    "epic_pack",
    "skip_ad_1",
    "skip_ad_2",
    "skip_ad_3",
    "skip_ad_4",
    "skip_ad_special_offer_1",
    "skip_ad_special_offer_2",
    "skip_ad_special_offer_3",
    "skip_ad_special_offer_4",
    "skip_ad_special_offer_5",
    "starter_pack_2",
    "coin_5",
    "coin_6",
    "seasonal_event",
    "limited_sub",
    "lifetime_sub",
    "limited_time_offer_1",
    "limited_time_offer_2",
    "limited_time_offer_3",
    "limited_time_offer_4",
    "limited_time_offer_5",
    "limited_time_offer_6",
    "limited_time_offer_7",
    "vehicle_0",
    "vehicle_1",
    "vehicle_2",
    "vehicle_3",
    "vehicle_4",
    "vehicle_5",
    "trail_0",
    "trail_1",
    "trail_2",
    "trail_3",
    "trail_4",
    "trail_5",
    "unlimited_life_24hrs",
}};
}  // namespace

std::string_view IAPItemTypes::Name(IAPItemType type) { return kNames.Name(type); }
std::optional<IAPItemType> IAPItemTypes::Parse(std::string_view name) { return kNames.Parse(name); }

}  // namespace quorlin
