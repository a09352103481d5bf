/*
 * Converts reward target types to names and back through one table.
 */
#include "game/Modules/Utility/Collectible/RewardTargetType.h"

#include "game/Modules/Utils/EnumNameTable.h"

namespace quorlin {
namespace {
// The names stand in the order of the enumerators, so a new type needs its name at the matching
// place.
constexpr EnumNameTable<RewardTargetType, 7> kNames{
    {"PlayButton", "MultiplierGage", "X2Button", "CoinBar", "TicketBar", "Shop", "WheelOfLuck"}};
}

std::string_view RewardTargetTypes::Name(RewardTargetType type) { return kNames.Name(type); }
std::optional<RewardTargetType> RewardTargetTypes::Parse(std::string_view name) { return kNames.Parse(name); }

}  // namespace quorlin
