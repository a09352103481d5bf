#pragma once

namespace quorlin {

// The visual class of a level: it picks the board's materials, the seat glow
// colours and the interface background. Stored in level files as its number.
enum class LevelType { Normal = 0, Medium = 1, Hard = 2, SuperHard = 3, SurvivorMode = 4 };

}  // namespace quorlin
