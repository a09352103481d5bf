/*
 * Adds a shape and a size to what the base renderer loads, saves and describes, calling the base
 * class first each time.
 */
#include "engine/MeshRenderer.h"

#include <nlohmann/json.hpp>

#include "engine/TemplateFields.h"

namespace engine {

Color MeshRenderer::GetColor() const {
    auto m = GetSharedMaterial(0);
    return m ? m->GetColor() : Color::White();
}

void MeshRenderer::Deserialize(const nlohmann::json& data) {
    Renderer::Deserialize(data);
    // The current values serve as fallbacks, for shape and size alike.
    _shape = TemplateFields::String(data, "shape", _shape, "MeshRenderer");
    _size = TemplateFields::Vec3(data, "size", _size, "MeshRenderer");
}

void MeshRenderer::Serialize(nlohmann::json& out) const {
    Renderer::Serialize(out);
    out["shape"] = _shape;
    out["size"] = TemplateFields::Write(_size);
}

std::string MeshRenderer::Describe() const {
    const std::string rest = Renderer::Describe();
    // The space is added only when the base description has text.
    return "mesh " + _shape + (rest.empty() ? "" : " " + rest);
}

}  // namespace engine
