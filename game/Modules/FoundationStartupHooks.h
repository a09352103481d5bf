#pragma once
#include <span>

#include "game/Modules/StartupHook.h"

namespace quorlin {

// The start-up hooks of the foundation services.
std::span<const StartupHook> FoundationHooksBeforeFirstScene();
std::span<const StartupHook> FoundationHooksAfterFirstScene();

}  // namespace quorlin
