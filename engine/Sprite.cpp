/*
 * Converts sprites between JSON and the struct, accepting a bare name or an object with a look.
 * Reading stops at the first bad field and gives its reason; writing picks the shorter form when
 * the name says everything.
 */
#include "engine/Sprite.h"

#include <array>
#include <nlohmann/json.hpp>

#include "engine/TemplateFields.h"

namespace engine {
namespace {
constexpr std::array<const char*, 5> kShapes = {"rect", "rounded", "circle", "diamond", "hexagon"};

bool KnownShape(const std::string& shape) {
    for (const char* known : kShapes)
        if (shape == known) return true;
    return false;
}
}  // namespace

bool Sprite::FromJson(const nlohmann::json& value, Sprite& out, std::string& error) {
    if (value.is_string()) {
        out = Sprite{};
        out.name = value.get<std::string>();
        return true;
    }
    if (!value.is_object()) {
        error = "a sprite is a name or an object";
        return false;
    }
    // Fields are gathered in a local copy, so a failure halfway leaves the caller's sprite
    // untouched.
    Sprite s;
    auto text = [&](const char* key, std::string& field) {
        const auto it = value.find(key);
        // A missing key is no error: the field keeps its default, so an object may give just the
        // parts it needs.
        if (it == value.end()) return true;
        if (!it->is_string()) {
            error = std::string("the sprite's \"") + key + "\" is not a text";
            return false;
        }
        field = it->get<std::string>();
        return true;
    };
    auto colour = [&](const char* key, Color& field) {
        const auto it = value.find(key);
        if (it == value.end()) return true;
        if (!TemplateFields::ParseColor(*it, field)) {
            error = std::string("the sprite's \"") + key + "\" is not a colour";
            return false;
        }
        return true;
    };
    if (!text("name", s.name) || !text("shape", s.shape) || !text("label", s.label) || !colour("color", s.color) ||
        !colour("labelColor", s.labelColor))
        return false;
    // An empty shape is allowed and leaves the look to the name; other text must match the table
    // exactly, including case.
    if (!s.shape.empty() && !KnownShape(s.shape)) {
        error = "unknown sprite shape \"" + s.shape + "\"";
        return false;
    }
    out = std::move(s);
    return true;
}

nlohmann::json Sprite::ToJson() const {
    const Sprite plain{name};
    // Compares with a sprite that has the same name and defaults elsewhere. A sprite named Panel
    // is written as just that text, but with the shape circle it becomes an object with name and
    // shape.
    if (*this == plain) return name;
    nlohmann::json out = {{"name", name}};
    if (!shape.empty()) out["shape"] = shape;
    if (color != Color::White()) out["color"] = TemplateFields::Write(color);
    if (!label.empty()) {
        out["label"] = label;
        out["labelColor"] = TemplateFields::Write(labelColor);
    }
    return out;
}

}  // namespace engine
