#pragma once
#include <span>

#include "game/Modules/StartupHook.h"

namespace quorlin {

// Start-up hooks of the economy: purchases, their value, advertising and
// skip-ad tickets.
std::span<const StartupHook> EconomyHooksBeforeFirstScene();
std::span<const StartupHook> EconomyHooksAfterFirstScene();

}  // namespace quorlin
