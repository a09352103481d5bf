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
// A root canvas named `name` drawn at `sortingOrder` on "Overlay", full
// screen, with `children`.
nlohmann::json Canvas(const std::string& name, int sortingOrder, const nlohmann::json& children);
// Parts of a tree: a rect transform; a full-screen picture; a label; an
// engine button with its label. Positions and sizes are in reference units.
nlohmann::json Rect(float anchorX, float anchorY, float x, float y, float width, float height);
nlohmann::json Fill(const std::string& name, const std::string& color);
nlohmann::json Label(const std::string& name, const std::string& text, int fontSize, const std::string& color, float x,
                     float y, bool bold = false);
nlohmann::json Button(const std::string& name, const std::string& text, const std::string& sprite,
                      const std::string& color, const std::string& textColor, nlohmann::json rect);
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
