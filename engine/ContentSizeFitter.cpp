/*
 * Fits a rectangle to its content one axis at a time and keeps it fitted every frame. Enabling the
 * component and each late update start a layout rebuild from this object unless something above
 * drives it. The rebuild calls back into Fit, which measures and sets the size.
 */
#include "engine/ContentSizeFitter.h"

#include <array>
#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/LayoutRebuilder.h"
#include "engine/RectTransform.h"
#include "engine/TemplateFields.h"

namespace engine {
namespace {
// Same order as FitMode, because the enum value picks the name.
constexpr std::array<const char*, 3> kModes = {"Unconstrained", "MinSize", "PreferredSize"};
}

void ContentSizeFitter::Fit() {
    RectTransform* rt = GetGameObject()->GetRectTransform();
    if (!rt) return;
    const FitMode modes[2] = {_horizontal, _vertical};
    // Width goes first, so the height is measured against the width just set.
    for (int axis = 0; axis < 2; ++axis) {
        if (modes[axis] == FitMode::Unconstrained) continue;
        const float size = modes[axis] == FitMode::MinSize ? LayoutRebuilder::MinSize(*rt, axis)
                                                           : LayoutRebuilder::PreferredSize(*rt, axis);
        rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical,
                                      size);
    }
}

void ContentSizeFitter::OnEnable() {
    // A driven rectangle is left to the rebuild that starts above it.
    if (auto* r = GetGameObject()->GetRectTransform(); r && !LayoutRebuilder::IsDrivenFromAbove(*r))
        LayoutRebuilder::ForceRebuildLayoutImmediate(r);
}

void ContentSizeFitter::LateUpdate() { OnEnable(); }

void ContentSizeFitter::Deserialize(const nlohmann::json& data) {
    _horizontal = TemplateFields::Enum(data, "horizontalFit", _horizontal, kModes, "ContentSizeFitter");
    _vertical = TemplateFields::Enum(data, "verticalFit", _vertical, kModes, "ContentSizeFitter");
}

void ContentSizeFitter::Serialize(nlohmann::json& out) const {
    out["horizontalFit"] = TemplateFields::EnumName(_horizontal, kModes);
    out["verticalFit"] = TemplateFields::EnumName(_vertical, kModes);
}

}  // namespace engine
