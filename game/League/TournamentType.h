#pragma once
#include <optional>
#include <string_view>

namespace quorlin {

// The tiers of the tournament ladder.
enum class TournamentType : int {
    Tournament1 = 0,  // Starter
    Tournament2 = 1,  // Rookie
    Tournament3 = 2,  // Trophy League
};

constexpr int TournamentTypeCount = 3;

struct TournamentTypes {
    static std::string_view Name(TournamentType type);
    static std::optional<TournamentType> Parse(std::string_view name);
};

enum class TournamentStatus : int { Inactive = 0, Active = 1, Failed = 2, Completed = 3, Won = 4 };

}  // namespace quorlin
