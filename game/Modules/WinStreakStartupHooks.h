#pragma once
#include <span>

#include "game/Modules/StartupHook.h"

namespace quorlin {

// The start-up hooks of the win-streak features and the reward multiplier.
std::span<const StartupHook> WinStreakHooksBeforeFirstScene();
std::span<const StartupHook> WinStreakHooksAfterFirstScene();

}  // namespace quorlin
