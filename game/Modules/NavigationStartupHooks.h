#pragma once
#include <span>

#include "game/Modules/StartupHook.h"

namespace quorlin {

// The start-up hooks of start-up, configuration and navigation.
std::span<const StartupHook> NavigationHooksBeforeFirstScene();
std::span<const StartupHook> NavigationHooksAfterFirstScene();

}  // namespace quorlin
