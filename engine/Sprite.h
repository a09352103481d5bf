#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/Color.h"

namespace engine {

// A picture for an image. This build carries no art, so a sprite is a name
// and how to draw it: a flat shape in its own colour, with a short label in
// the middle so that pictures of different things look apart. A sprite with
// only a name is drawn the way the renderer reads the name (a plain
// rectangle, a rounded panel, a ring ...), as before sprites had looks.
struct Sprite {
    std::string name;
    // "rect", "rounded", "circle", "diamond", "hexagon"; empty: by the name.
    std::string shape;
    Color color = Color::White();  // multiplied by the image's own colour
    std::string label;
    Color labelColor = Color::Black();

    bool IsEmpty() const { return name.empty() && shape.empty() && label.empty(); }
    bool operator==(const Sprite&) const = default;

    // A sprite in a template or an asset: a name ("Panel"), or
    // {"name", "shape", "color", "label", "labelColor"}. False, with a reason,
    // when the value is neither.
    static bool FromJson(const nlohmann::json& value, Sprite& out, std::string& error);
    // The name alone when the sprite has no look, else the object form.
    nlohmann::json ToJson() const;
};

}  // namespace engine
