#pragma once

namespace quorlin {

// The line a level belongs to: the main line or one of the two challenge lines.
enum class LevelCategory { Main = 0, Challenge = 1, ChallengeSuperHard = 2 };

}  // namespace quorlin
