/*
 * Combines the opacity and input settings of the groups at and above a component into one effect.
 * Combined recomputes the result on each call by walking up the parents, so nothing has to be
 * updated when a group changes.
 */
#include "engine/CanvasGroup.h"

#include <fmt/format.h>
#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/ChangeCounter.h"
#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/Transform.h"

namespace engine {

// Clamping means that a group can fade what is below it but never brighten it.
void CanvasGroup::SetAlpha(float alpha) { ChangeCounter::Assign(_alpha, std::clamp(alpha, 0.0f, 1.0f)); }

CanvasGroup::Effect CanvasGroup::Combined(const Component& component) {
    Effect e;
    for (Transform* t = component.GetTransform(); t; t = t->GetParent()) {
        bool stop = false;
        for (CanvasGroup* g : t->GetGameObject()->GetComponents<CanvasGroup>()) {
            // A disabled group is skipped entirely, including its request to ignore parents.
            if (!g->IsEnabled()) continue;
            // Alphas multiply, so 0.5 here and 0.5 on a parent give a factor of 0.25, while one
            // group that says no is enough to clear either flag.
            e.alpha *= g->_alpha;
            e.interactable = e.interactable && g->_interactable;
            e.blocksRaycasts = e.blocksRaycasts && g->_blocksRaycasts;
            stop = stop || g->_ignoreParentGroups;
        }
        // Checked after the object's groups have all been counted, so ignoring parents cuts off
        // only the ancestors.
        if (stop) break;
    }
    return e;
}

void CanvasGroup::Deserialize(const nlohmann::json& data) {
    SetAlpha(TemplateFields::Float(data, "alpha", _alpha, "CanvasGroup"));
    _interactable = TemplateFields::Bool(data, "interactable", _interactable, "CanvasGroup");
    _blocksRaycasts = TemplateFields::Bool(data, "blocksRaycasts", _blocksRaycasts, "CanvasGroup");
    _ignoreParentGroups = TemplateFields::Bool(data, "ignoreParentGroups", _ignoreParentGroups, "CanvasGroup");
}

void CanvasGroup::Serialize(nlohmann::json& out) const {
    out["alpha"] = _alpha;
    out["interactable"] = _interactable;
    out["blocksRaycasts"] = _blocksRaycasts;
    out["ignoreParentGroups"] = _ignoreParentGroups;
}

std::string CanvasGroup::Describe() const {
    return fmt::format("group alpha {:.2f}{}{}", _alpha, _interactable ? "" : " not interactable",
                       _blocksRaycasts ? "" : " lets hits through");
}

}  // namespace engine
