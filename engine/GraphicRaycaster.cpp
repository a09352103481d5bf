/*
 * Loads and saves the ray caster's single switch; both methods must use the same key for a saved
 * value to return.
 */
#include "engine/GraphicRaycaster.h"

#include <nlohmann/json.hpp>

#include "engine/TemplateFields.h"

namespace engine {

void GraphicRaycaster::Deserialize(const nlohmann::json& data) {
    _ignoreReversed = TemplateFields::Bool(data, "ignoreReversedGraphics", _ignoreReversed, "GraphicRaycaster");
}

void GraphicRaycaster::Serialize(nlohmann::json& out) const { out["ignoreReversedGraphics"] = _ignoreReversed; }

}  // namespace engine
