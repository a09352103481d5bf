#pragma once

namespace quorlin {

// The features whose first pop-up after an application start can be held back.
enum class DynamicFlowEvent : int { Tournament = 0, LevelRace = 1, WinStreak = 2 };

}  // namespace quorlin
