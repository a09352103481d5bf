#pragma once

namespace quorlin {

// The kind of game the game scene runs.
enum class GameType { Normal = 0, SurvivorMode = 1 };

}  // namespace quorlin
