/*
 * Holds what the tooltip panels share: the kind by which TooltipHelper finds a panel, and the
 * container that it measures and TooltipView switches off. The Prepare of a panel calls
 * ShowContainer to switch that container on again.
 */
#include "game/Modules/UI/Tooltip/TooltipObject.h"

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TemplateFields.h"

namespace quorlin {

engine::RectTransform* TooltipObject::Container() const { return _container.Get(*this); }

void TooltipObject::ShowContainer() {
    if (engine::RectTransform* container = Container()) container->GetGameObject()->SetActive(true);
}

void TooltipObject::Deserialize(const nlohmann::json& data) {
    const int type = engine::TemplateFields::Int(data, "tooltipType", static_cast<int>(Type), "TooltipObject");
    // Only 0 to 2 match an enumerator. Another number is logged and the current Type stays, which
    // is Reward unless it was changed before.
    if (type >= 0 && type <= 2)
        Type = static_cast<TooltipType>(type);
    else
        engine::Log::Error("TooltipObject: " + std::to_string(type) + " is no tooltip type");
    _container.SetPath(engine::TemplateFields::String(data, "container", ".", "TooltipObject"));
}

void TooltipObject::Serialize(nlohmann::json& out) const {
    out["tooltipType"] = static_cast<int>(Type);
    out["container"] = _container.Path();
}

}  // namespace quorlin
