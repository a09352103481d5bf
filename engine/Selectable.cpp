/*
 * Decides whether a control may respond, testing its own switch and active state first so that the
 * canvas groups are combined only when both hold. Only the switch is stored in JSON.
 */
#include "engine/Selectable.h"

#include <nlohmann/json.hpp>

#include "engine/CanvasGroup.h"
#include "engine/TemplateFields.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return _interactable && IsActiveAndEnabled() && CanvasGroup::Combined(*this).interactable;
}

void Selectable::Deserialize(const nlohmann::json& data) {
    _interactable = TemplateFields::Bool(data, "interactable", _interactable, "Selectable");
}

void Selectable::Serialize(nlohmann::json& out) const { out["interactable"] = _interactable; }

}  // namespace engine
