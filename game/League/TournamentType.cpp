/*
 * Turns a tier into its name and back through one table, whose entries stand in the order of the
 * enum's values.
 */
#include "game/League/TournamentType.h"

#include "game/Modules/Utils/EnumNameTable.h"

namespace quorlin {
namespace {
constexpr EnumNameTable<TournamentType, TournamentTypeCount> kNames{{"Tournament1", "Tournament2", "Tournament3"}};
}

std::string_view TournamentTypes::Name(TournamentType type) { return kNames.Name(type); }
std::optional<TournamentType> TournamentTypes::Parse(std::string_view name) { return kNames.Parse(name); }

}  // namespace quorlin
