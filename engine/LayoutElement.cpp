/*
 * Copies the layout overrides between the component's fields and a JSON object, using the same
 * seven keys in both directions. A key renamed in one method has to be renamed in the other, or a
 * written value is no longer found on reading.
 */
#include "engine/LayoutElement.h"

#include <nlohmann/json.hpp>

#include "engine/TemplateFields.h"

namespace engine {

void LayoutElement::Deserialize(const nlohmann::json& data) {
    _ignoreLayout = TemplateFields::Bool(data, "ignoreLayout", _ignoreLayout, "LayoutElement");
    _minWidth = TemplateFields::Float(data, "minWidth", _minWidth, "LayoutElement");
    _minHeight = TemplateFields::Float(data, "minHeight", _minHeight, "LayoutElement");
    _preferredWidth = TemplateFields::Float(data, "preferredWidth", _preferredWidth, "LayoutElement");
    _preferredHeight = TemplateFields::Float(data, "preferredHeight", _preferredHeight, "LayoutElement");
    _flexibleWidth = TemplateFields::Float(data, "flexibleWidth", _flexibleWidth, "LayoutElement");
    _flexibleHeight = TemplateFields::Float(data, "flexibleHeight", _flexibleHeight, "LayoutElement");
}

void LayoutElement::Serialize(nlohmann::json& out) const {
    // Sizes that were never set are written too, as -1, instead of their keys being left out.
    out["ignoreLayout"] = _ignoreLayout;
    out["minWidth"] = _minWidth;
    out["minHeight"] = _minHeight;
    out["preferredWidth"] = _preferredWidth;
    out["preferredHeight"] = _preferredHeight;
    out["flexibleWidth"] = _flexibleWidth;
    out["flexibleHeight"] = _flexibleHeight;
}

}  // namespace engine
