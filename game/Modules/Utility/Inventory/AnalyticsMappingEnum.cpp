/*
 * Holds one table that ties each analytics slot number to its reported name and cap, and answers
 * lookups in both directions. The slot number is the row index, so going from slot to name or cap
 * is a direct index, while Parse searches by name and returns the row it found.
 */
#include "game/Modules/Utility/Inventory/AnalyticsMappingEnum.h"

#include <array>

namespace quorlin {
namespace {
struct Slot {
    std::string_view name;
    int limit;
};
// Row order must follow the enum values: Life is 8, so its row is the ninth. A row moved or
// inserted without renumbering the enum would report wrong names and caps.
constexpr std::array<Slot, 24> kSlots{{
    {"none", 0},
    {"currency_1", 9999999},
    {"currency_2", 9999999},
    {"currency_3", 9999999},
    {"booster_1", 9999},
    {"booster_2", 9999},
    {"booster_3", 9999},
    {"booster_4", 9999},
    {"Life", 9},
    {"free_booster_1", 99999},
    {"free_booster_2", 99999},
    {"free_booster_3", 99999},
    {"free_booster_4", 99999},
    {"UnlimitedLifeTimed", 99999},
    {"no_ads", 9},
    {"wheel_of_luck_ticket", 999},
    {"skip_ad_ticket", 999},
    {"x2_multiplier", 99999},
    {"pre_booster_1", 99999},
    {"pre_booster_2", 99999},
    {"pre_booster_3", 99999},
    {"pre_booster_1_timed", 9999},
    {"pre_booster_2_timed", 9999},
    {"pre_booster_3_timed", 9999},
}};
}  // namespace

int AnalyticsMapping::GetLimitForType(AnalyticsMappingEnum slot) {
    const int v = static_cast<int>(slot);
    return (v >= FirstSlot && v <= LastSlot) ? kSlots[static_cast<size_t>(v)].limit : 0;
}

std::string_view AnalyticsMapping::Name(AnalyticsMappingEnum slot) {
    const int v = static_cast<int>(slot);
    // Slot 0 is accepted here and gives "none"; a number outside 0 to 23 gives an empty name.
    return (v >= 0 && v <= LastSlot) ? kSlots[static_cast<size_t>(v)].name : std::string_view();
}

std::optional<AnalyticsMappingEnum> AnalyticsMapping::Parse(std::string_view name) {
    for (size_t i = 0; i < kSlots.size(); ++i)
        if (kSlots[i].name == name) return static_cast<AnalyticsMappingEnum>(i);
    return std::nullopt;
}

// The prefix also matches the timed variants, so slots 18 to 23 all qualify.
bool AnalyticsMapping::IsPreBooster(AnalyticsMappingEnum slot) { return Name(slot).starts_with("pre_booster"); }

}  // namespace quorlin
