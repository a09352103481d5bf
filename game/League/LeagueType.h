#pragma once

namespace quorlin {

// The leagues of the weekly trophy league, lowest first.
enum class LeagueType { Bronze = 0, Silver = 1, Gold = 2, Platinum = 3, Ruby = 4, Legend = 5 };

}  // namespace quorlin
