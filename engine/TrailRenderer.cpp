/*
 * Reads and writes the trail's settings as template fields; the clear count is run-time state and
 * is not saved.
 */
#include "engine/TrailRenderer.h"

#include <nlohmann/json.hpp>

#include "engine/TemplateFields.h"

namespace engine {

void TrailRenderer::Deserialize(const nlohmann::json& data) {
    const char* context = "TrailRenderer";
    _emitting = TemplateFields::Bool(data, "emitting", _emitting, context);
    // Time and width use their setters, which raise negative values to 0: a time of -1 is stored
    // as 0.
    SetTime(TemplateFields::Float(data, "time", _time, context));
    SetWidth(TemplateFields::Float(data, "width", _width, context));
    _color = TemplateFields::Colour(data, "color", _color, context);
}

void TrailRenderer::Serialize(nlohmann::json& out) const {
    out["emitting"] = _emitting;
    out["time"] = _time;
    out["width"] = _width;
    out["color"] = TemplateFields::Write(_color);
}

}  // namespace engine
