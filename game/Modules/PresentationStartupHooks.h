#pragma once
#include <span>

#include "game/Modules/StartupHook.h"

namespace quorlin {

// Start-up hooks of the menu and reward presentation.
std::span<const StartupHook> PresentationHooksBeforeFirstScene();
std::span<const StartupHook> PresentationHooksAfterFirstScene();

}  // namespace quorlin
