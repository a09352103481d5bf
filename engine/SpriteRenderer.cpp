/*
 * Carries a sprite's look to and from JSON and sums it up as text, each time calling the base
 * renderer first and adding its own part. Both share one flat JSON object, so their keys must
 * differ.
 */
#include "engine/SpriteRenderer.h"

#include <nlohmann/json.hpp>

#include "engine/TemplateFields.h"

namespace engine {

void SpriteRenderer::Deserialize(const nlohmann::json& data) {
    Renderer::Deserialize(data);
    const char* context = "SpriteRenderer";
    // Each current value is passed along as the fallback for its key.
    _sprite = TemplateFields::String(data, "sprite", _sprite, context);
    _color = TemplateFields::Colour(data, "color", _color, context);
    _size = TemplateFields::Vec2(data, "size", _size, context);
    _flipX = TemplateFields::Bool(data, "flipX", _flipX, context);
    _flipY = TemplateFields::Bool(data, "flipY", _flipY, context);
}

void SpriteRenderer::Serialize(nlohmann::json& out) const {
    Renderer::Serialize(out);
    out["sprite"] = _sprite;
    out["color"] = TemplateFields::Write(_color);
    out["size"] = TemplateFields::Write(_size);
    out["flipX"] = _flipX;
    out["flipY"] = _flipY;
}

std::string SpriteRenderer::Describe() const {
    const std::string rest = Renderer::Describe();
    // An empty sprite name shows as a dash, and the separating space is added only when the base
    // has text.
    return "sprite " + (_sprite.empty() ? std::string("-") : _sprite) + (rest.empty() ? "" : " " + rest);
}

}  // namespace engine
