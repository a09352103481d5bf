#pragma once

namespace quorlin {

// The kinds of tooltip the shared bubble has a panel for.
enum class TooltipType { Reward = 0, Multiplier = 1, TimedBooster = 2 };

}  // namespace quorlin
