#pragma once
#include <functional>
#include <string>

#include "engine/Event.h"

#include <nlohmann/json_fwd.hpp>

namespace engine {
class GameObject;
}

namespace sdk {

// What a vendor SDK draws over the game (an advertisement, the store's
// purchase dialog): a canvas of its own on the top sorting layer "Overlay",
// kept across scene loads, taking every tap while it is there. The tree is
// in the engine's template format.
namespace Overlay {
engine::GameObject* Build(const nlohmann::json& tree);
// Calls `onClick` when the engine button at `path` below `root` is pressed,
// for as long as the handle is kept; a missing button is a logged error.
[[nodiscard]] engine::Event<>::Handle OnClick(engine::GameObject* root, const std::string& path,
                                              std::function<void()> onClick);
// The text at `path` below `root`; nothing happens for a missing one.
void SetText(engine::GameObject* root, const std::string& path, const std::string& text);
void SetActive(engine::GameObject* root, const std::string& path, bool active);
}  // namespace Overlay

}  // namespace sdk
