#pragma once
#include <optional>
#include <string_view>

namespace quorlin {

// An item's slot in the analytics count lists.
enum class AnalyticsMappingEnum {
    none = 0,
    currency_1 = 1,
    currency_2 = 2,
    currency_3 = 3,
    booster_1 = 4,
    booster_2 = 5,
    booster_3 = 6,
    booster_4 = 7,
    Life = 8,
    free_booster_1 = 9,
    free_booster_2 = 10,
    free_booster_3 = 11,
    free_booster_4 = 12,
    UnlimitedLifeTimed = 13,
    no_ads = 14,
    wheel_of_luck_ticket = 15,
    skip_ad_ticket = 16,
    x2_multiplier = 17,
    pre_booster_1 = 18,
    pre_booster_2 = 19,
    pre_booster_3 = 20,
    pre_booster_1_timed = 21,
    pre_booster_2_timed = 22,
    pre_booster_3_timed = 23,
};

struct AnalyticsMapping {
    static constexpr int FirstSlot = 1;
    static constexpr int LastSlot = 23;
    // The cap of the numbers reported for a slot; 0 outside 1 to 23.
    static int GetLimitForType(AnalyticsMappingEnum slot);
    static std::string_view Name(AnalyticsMappingEnum slot);
    static std::optional<AnalyticsMappingEnum> Parse(std::string_view name);
    static bool IsPreBooster(AnalyticsMappingEnum slot);
};

}  // namespace quorlin
