#pragma once

namespace quorlin {

enum class TournamentType : int { Tournament1 = 0, Tournament2 = 1, Tournament3 = 2 };

enum class TournamentStatus : int { Inactive = 0, Active = 1, Failed = 2, Completed = 3, Won = 4 };

}  // namespace quorlin
