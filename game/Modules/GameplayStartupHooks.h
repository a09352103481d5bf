#pragma once
#include <span>

#include "game/Modules/StartupHook.h"

namespace quorlin {

// The start-up hooks of the seat puzzle gameplay.
std::span<const StartupHook> GameplayHooksBeforeFirstScene();
std::span<const StartupHook> GameplayHooksAfterFirstScene();

}  // namespace quorlin
