/*
 * Holds a value within two limits and mirrors it in the anchors of a fill and a handle. Setters
 * and pointer input go through Set, which clamps, redraws and then raises the event if the value
 * changed. Pointer positions become a 0..1 fraction along the slider's own rectangle first.
 * Deserialize writes the fields directly, without redrawing or raising the event.
 */
#include "engine/Slider.h"

#include <fmt/format.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/RectTransformUtility.h"
#include "engine/TemplateFields.h"

namespace engine {
namespace {
// Indexed by Direction, so the names must stay in the order of its values.
constexpr std::array<const char*, 4> kDirections = {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"};
}

float Slider::Clamp(float v) const {
    // The limits may be given in either order, while std::clamp needs the lower one first. With a
    // minimum of 10 and a maximum of 0, an input of 12 becomes 10.
    v = std::clamp(v, std::min(_min, _max), std::max(_min, _max));
    return _wholeNumbers ? std::round(v) : v;
}

void Slider::Set(float value, bool notify) {
    const float v = Clamp(value);
    // An unchanged value still needs a redraw, because a limit may have moved: 5 in 0..10 sits at
    // 0.5, but once the maximum is 20 it sits at 0.25. No event is raised for that.
    if (v == _value) {
        UpdateVisuals();
        return;
    }
    _value = v;
    UpdateVisuals();
    if (notify) _changed.Invoke(_value);
}

void Slider::SetValue(float value) { Set(value, true); }
void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

float Slider::GetNormalizedValue() const {
    // Equal limits leave no range to divide by, so the slider shows as empty.
    if (_max == _min) return 0;
    return std::clamp((_value - _min) / (_max - _min), 0.0f, 1.0f);
}

// A fraction outside 0..1 is caught by the clamp in Set. In a range of -10..10, 0.75 gives -10 +
// 20 * 0.75 = 5.
void Slider::SetNormalizedValue(float n) { SetValue(_min + (_max - _min) * n); }

void Slider::SetMinValue(float v) {
    // Setting the current value again pulls it inside the new limit and raises the event only if
    // that changed it.
    _min = v;
    Set(_value, true);
}
void Slider::SetMaxValue(float v) {
    _max = v;
    Set(_value, true);
}
void Slider::SetWholeNumbers(bool v) {
    _wholeNumbers = v;
    Set(_value, true);
}
void Slider::SetDirection(Direction d) {
    _direction = d;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* rect) {
    _fill.Set(rect);
    UpdateVisuals();
}
void Slider::SetHandleRect(RectTransform* rect) {
    _handle.Set(rect);
    UpdateVisuals();
}
RectTransform* Slider::GetFillRect() const { return _fill.Get(*this); }
RectTransform* Slider::GetHandleRect() const { return _handle.Get(*this); }

void Slider::UpdateVisuals() {
    const float n = GetNormalizedValue();
    const bool vertical = _direction == Direction::BottomToTop || _direction == Direction::TopToBottom;
    const bool reversed = _direction == Direction::RightToLeft || _direction == Direction::TopToBottom;
    if (RectTransform* fill = GetFillRect()) {
        Vector2 lo{0, 0}, hi{1, 1};
        // Picks the one anchor edge that follows the value; the opposite edge stays at the start
        // side. At 0.3, LeftToRight spans 0..0.3 and RightToLeft spans 0.7..1.
        float& a = vertical ? (reversed ? lo.y : hi.y) : (reversed ? lo.x : hi.x);
        a = reversed ? 1 - n : n;
        fill->SetAnchorMin(lo);
        fill->SetAnchorMax(hi);
    }
    if (RectTransform* handle = GetHandleRect()) {
        Vector2 lo{0, 0}, hi{1, 1};
        // Both anchors get the same point along the axis, so the handle travels instead of
        // stretching. Across the axis they stay at 0 and 1.
        const float p = reversed ? 1 - n : n;
        (vertical ? lo.y : lo.x) = p;
        (vertical ? hi.y : hi.x) = p;
        handle->SetAnchorMin(lo);
        handle->SetAnchorMax(hi);
    }
}

void Slider::SetFromPointer(Vector2 screen) {
    RectTransform* rt = GetGameObject()->GetRectTransform();
    Vector2 local;
    if (!rt || !RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, screen, local)) return;
    const Rect r = rt->GetRect();
    const bool vertical = _direction == Direction::BottomToTop || _direction == Direction::TopToBottom;
    const float length = vertical ? r.height : r.width;
    if (length <= 0) return;
    // Subtracting the rectangle's own start makes the result independent of the pivot. With a
    // width of 200 starting at -100, a local x of 50 gives 150 / 200 = 0.75, or 0.25 once
    // reversed.
    float n = vertical ? (local.y - r.y) / length : (local.x - r.x) / length;
    if (_direction == Direction::RightToLeft || _direction == Direction::TopToBottom) n = 1 - n;
    SetNormalizedValue(std::clamp(n, 0.0f, 1.0f));
}

void Slider::OnPointerDown(const PointerEventData& data) {
    if (data.button != PointerButton::Primary || !IsInteractable()) return;
    SetFromPointer(data.position);
}

void Slider::OnDrag(const PointerEventData& data) {
    // Tested on each drag event, so a slider that is disabled during a drag stops following the
    // pointer.
    if (data.button != PointerButton::Primary || !IsInteractable()) return;
    SetFromPointer(data.position);
}

void Slider::Deserialize(const nlohmann::json& data) {
    Selectable::Deserialize(data);
    _min = TemplateFields::Float(data, "minValue", _min, "Slider");
    _max = TemplateFields::Float(data, "maxValue", _max, "Slider");
    _wholeNumbers = TemplateFields::Bool(data, "wholeNumbers", _wholeNumbers, "Slider");
    _direction = TemplateFields::Enum(data, "direction", _direction, kDirections, "Slider");
    _fill.SetPath(TemplateFields::String(data, "fillRect", _fill.Path(), "Slider"));
    _handle.SetPath(TemplateFields::String(data, "handleRect", _handle.Path(), "Slider"));
    // Read last, because Clamp uses the limits and rounding loaded above. Against the default
    // maximum of 1, a stored value of 50 would be cut to 1.
    _value = Clamp(TemplateFields::Float(data, "value", _value, "Slider"));
}

void Slider::Serialize(nlohmann::json& out) const {
    Selectable::Serialize(out);
    out["value"] = _value;
    out["minValue"] = _min;
    out["maxValue"] = _max;
    out["wholeNumbers"] = _wholeNumbers;
    out["direction"] = TemplateFields::EnumName(_direction, kDirections);
    out["fillRect"] = _fill.Path();
    out["handleRect"] = _handle.Path();
}

std::string Slider::Describe() const { return fmt::format("slider {:.3f} in [{:.2f}, {:.2f}]", _value, _min, _max); }

}  // namespace engine
