#pragma once
#include <functional>
#include <string>

#include "engine/Component.h"
#include "game/Modules/UI/NuboButton.h"

namespace quorlin {

// Wires the button at `path` below the screen to `onClick`. A template
// without that button is a logged error, and the screen still opens.
NuboButton* WireScreenButton(const engine::Component& screen, const char* path, std::function<void()> onClick);

}  // namespace quorlin
