#pragma once
#include <span>

#include "game/Modules/StartupHook.h"

namespace quorlin {

// Start-up hooks of the competitions.
std::span<const StartupHook> CompetitionHooksBeforeFirstScene();
std::span<const StartupHook> CompetitionHooksAfterFirstScene();

}  // namespace quorlin
