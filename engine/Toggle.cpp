/*
 * Keeps an on/off state and enables its graphic to match. Clicks and both public setters go
 * through Set, the one place that raises the event; Deserialize only stores values.
 */
#include "engine/Toggle.h"

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/TemplateFields.h"
#include "engine/Transform.h"

namespace engine {

void Toggle::Set(bool on, bool notify) {
    const bool changed = on != _isOn;
    _isOn = on;
    UpdateGraphic();
    // Listeners run last and so see the new state and graphic. Setting the same value raises
    // nothing but still refreshes the graphic.
    if (changed && notify) _changed.Invoke(_isOn);
}

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::SetGraphic(Graphic* graphic) {
    _graphic.Set(graphic);
    UpdateGraphic();
}

Graphic* Toggle::GetGraphic() const { return _graphic.Get(*this); }

void Toggle::UpdateGraphic() {
    if (Graphic* g = GetGraphic()) g->SetEnabled(_isOn);
}

void Toggle::OnPointerClick(const PointerEventData& data) {
    if (data.button != PointerButton::Primary || !IsInteractable()) return;
    SetIsOn(!_isOn);
}

void Toggle::Deserialize(const nlohmann::json& data) {
    Selectable::Deserialize(data);
    _isOn = TemplateFields::Bool(data, "isOn", _isOn, "Toggle");
    // The child at this path may not be built yet, so bringing the graphic in line is left to
    // Awake.
    _graphic.SetPath(TemplateFields::String(data, "graphic", _graphic.Path(), "Toggle"));
}

void Toggle::Serialize(nlohmann::json& out) const {
    Selectable::Serialize(out);
    out["isOn"] = _isOn;
    out["graphic"] = _graphic.Path();
}

std::string Toggle::Describe() const { return _isOn ? "toggle on" : "toggle off"; }

}  // namespace engine
