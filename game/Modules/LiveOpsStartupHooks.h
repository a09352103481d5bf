#pragma once
#include <span>

#include "game/Modules/StartupHook.h"

namespace quorlin {

// Start-up hooks of the live-ops events.
std::span<const StartupHook> LiveOpsHooksBeforeFirstScene();
std::span<const StartupHook> LiveOpsHooksAfterFirstScene();

}  // namespace quorlin
