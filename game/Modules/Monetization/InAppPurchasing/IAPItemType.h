#pragma once
#include <optional>
#include <string_view>

namespace quorlin {

// Every product the game sells through the store. The value names are also
// the analytics and store vocabulary, so they keep their spelling; the
// numbers are what the catalogue, stored records and callers use.
enum class IAPItemType {
    special_offer_1 = 0,
    special_offer_2 = 1,
    special_offer_3 = 2,
    special_offer_4 = 3,
    special_offer_5 = 4,
    special_offer_6 = 5,
    starter_pack = 6,
    master_pack = 7,
    mega_pack = 8,
    legendary_pack = 9,
    giant_pack = 10,
    coin_1 = 11,
    coin_2 = 12,
    coin_3 = 13,
    coin_4 = 14,
    booster_pack_1 = 15,
    booster_pack_2 = 16,
    booster_pack_3 = 17,
    end_game_special_offer_1 = 18,
    unlimited_life_1hr = 19,
    end_game_special_offer_2 = 20,
    special_offer_7 = 21,
    end_game_special_offer_3 = 22,
    epic_pack = 23,
    skip_ad_1 = 24,
    skip_ad_2 = 25,
    skip_ad_3 = 26,
    skip_ad_4 = 27,
    skip_ad_special_offer_1 = 28,
    skip_ad_special_offer_2 = 29,
    skip_ad_special_offer_3 = 30,
    skip_ad_special_offer_4 = 31,
    skip_ad_special_offer_5 = 32,
    starter_pack_2 = 33,
    coin_5 = 34,
    coin_6 = 35,
    seasonal_event = 36,
    limited_sub = 37,
    lifetime_sub = 38,
    limited_time_offer_1 = 39,
    limited_time_offer_2 = 40,
    limited_time_offer_3 = 41,
    limited_time_offer_4 = 42,
    limited_time_offer_5 = 43,
    limited_time_offer_6 = 44,
    limited_time_offer_7 = 45,
    vehicle_0 = 46,
    vehicle_1 = 47,
    vehicle_2 = 48,
    vehicle_3 = 49,
    vehicle_4 = 50,
    vehicle_5 = 51,
    trail_0 = 52,
    trail_1 = 53,
    trail_2 = 54,
    trail_3 = 55,
    trail_4 = 56,
    trail_5 = 57,
    unlimited_life_24hrs = 58,
};

constexpr int IAPItemTypeCount = 59;

struct IAPItemTypes {
    static std::string_view Name(IAPItemType type);
    // Exact value names only.
    static std::optional<IAPItemType> Parse(std::string_view name);
    static bool IsValid(int value) { return value >= 0 && value < IAPItemTypeCount; }
};

}  // namespace quorlin
