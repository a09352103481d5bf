/*
 * Scrolls a content rectangle behind a viewport by measuring both in the viewport's local space
 * and shifting the content's world position. Drags, inertia and normalized positions all end in
 * MoveContent, which applies the axis switches and the limits, moves the content and raises the
 * change event. A drag also builds up a velocity, which LateUpdate spends after the drag ends.
 * Without content, measuring fails and the getters return zero vectors.
 */
#include "engine/ScrollRect.h"

#include <fmt/format.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/Canvas.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/TemplateFields.h"

namespace engine {
namespace {
// Indexed by MovementType, so the names must stay in the order of its values.
constexpr std::array<const char*, 3> kMovement = {"Unrestricted", "Elastic", "Clamped"};
}

RectTransform* ScrollRect::GetViewport() const {
    if (RectTransform* v = _viewport.Get(*this)) return v;
    return GetGameObject()->GetRectTransform();
}

// Gives both boxes in the viewport's local units, so they can be compared whatever the scale or
// parent of the content. False leaves the boxes unusable, so callers must test it first.
bool ScrollRect::ContentBounds(Bounds& content, Bounds& view) const {
    RectTransform* c = GetContent();
    RectTransform* v = GetViewport();
    if (!c || !v) return false;
    const Rect vr = v->GetRect();
    view = {vr.Min(), vr.Max()};
    Vector3 corners[4];
    c->GetWorldCorners(corners);
    // Starts from a real corner: starting from zero would pull the viewport's origin into the box.
    // Taking the extremes of all four corners gives an enclosing upright box even when the content
    // is rotated.
    content.min = content.max = v->InverseTransformPoint(corners[0]).XY();
    for (const Vector3& w : corners) {
        const Vector2 p = v->InverseTransformPoint(w).XY();
        content.min = {std::min(content.min.x, p.x), std::min(content.min.y, p.y)};
        content.max = {std::max(content.max.x, p.x), std::max(content.max.y, p.y)};
    }
    return true;
}

Vector2 ScrollRect::ContentSize() const {
    Bounds c, v;
    return ContentBounds(c, v) ? c.max - c.min : Vector2{};
}

Vector2 ScrollRect::ViewportSize() const {
    Bounds c, v;
    return ContentBounds(c, v) ? v.max - v.min : Vector2{};
}

Vector2 ScrollRect::GetNormalizedPosition() const {
    Bounds c, v;
    if (!ContentBounds(c, v)) return {};
    Vector2 n;
    // The range is how far the content can travel. With a view of 0..100 and content from -300 to
    // 100, rangeY is 300 and n.y is (0 + 300) / 300 = 1, the top. Content that fits has no range
    // to divide by and reports its start: left 0, top 1.
    const float rangeX = (c.max.x - c.min.x) - (v.max.x - v.min.x);
    const float rangeY = (c.max.y - c.min.y) - (v.max.y - v.min.y);
    n.x = rangeX > 1e-4f ? (v.min.x - c.min.x) / rangeX : 0;
    n.y = rangeY > 1e-4f ? (v.min.y - c.min.y) / rangeY : 1;
    return n;
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    Bounds c, v;
    if (!ContentBounds(c, v)) return;
    Vector2 delta;
    const float rangeX = (c.max.x - c.min.x) - (v.max.x - v.min.x);
    const float rangeY = (c.max.y - c.min.y) - (v.max.y - v.min.y);
    // Solves the formula of GetNormalizedPosition for the content's lower edge and subtracts where
    // that edge is now. With a view of 0..100, content from -300 to 100 and position 0, the delta
    // is 0 - 0 + 300 = 300, which brings the bottom into view.
    if (rangeX > 0) delta.x = (v.min.x - position.x * rangeX) - c.min.x;
    if (rangeY > 0) delta.y = (v.min.y - position.y * rangeY) - c.min.y;
    MoveContent(delta);
}

void ScrollRect::SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({GetNormalizedPosition().x, y}); }
void ScrollRect::SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, GetNormalizedPosition().y}); }

// Limits a move so that no gap opens between the content's edges and the view's. For content that
// fits, the requested delta is ignored and the result is whatever brings it back to its start
// edge, left or top.
Vector2 ScrollRect::ClampDelta(Vector2 delta) const {
    Bounds c, v;
    if (_movement == MovementType::Unrestricted || !ContentBounds(c, v)) return delta;
    auto clampAxis = [](float d, float cmin, float cmax, float vmin, float vmax, bool startAtMax) {
        const float size = cmax - cmin, view = vmax - vmin;
        if (size <= view) {
            // Smaller than the view: it rests at its start edge.
            return startAtMax ? vmax - cmax : vmin - cmin;
        }
        // With a view of 0..100 and content from -300 to 100, lo is 0 and hi is 300, so a drag of
        // 350 becomes 300. The size test above keeps lo below hi, as std::clamp requires.
        const float lo = vmax - cmax;  // moving down/left as far as the far end
        const float hi = vmin - cmin;
        return std::clamp(d, lo, hi);
    };
    return {clampAxis(delta.x, c.min.x, c.max.x, v.min.x, v.max.x, false),
            clampAxis(delta.y, c.min.y, c.max.y, v.min.y, v.max.y, true)};
}

void ScrollRect::MoveContent(Vector2 delta) {
    RectTransform* content = GetContent();
    if (!content) return;
    if (!_horizontal) delta.x = 0;
    if (!_vertical) delta.y = 0;
    Vector2 clamped = ClampDelta(delta);
    // Cleared a second time because ClampDelta can return a correction even for a zero delta, and
    // a switched-off axis must not move.
    if (!_horizontal) clamped.x = 0;
    if (!_vertical) clamped.y = 0;
    // Content already held at a limit ends here, so listeners are not called for a move that did
    // not happen.
    if (std::abs(clamped.x) < 1e-6f && std::abs(clamped.y) < 1e-6f) return;
    // The delta is in the viewport's units; the content moves in its parent's.
    RectTransform* view = GetViewport();
    const Vector3 worldDelta = view->TransformVector({clamped.x, clamped.y, 0});
    content->SetPosition(content->GetPosition() + worldDelta);
    _changed.Invoke(GetNormalizedPosition());
}

// Turns a pointer delta in pixels into viewport units. Dividing by the root canvas's scale leaves
// only the scaling inside the canvas. With scale factor 2 and a viewport at half scale, the result
// is 1 / (2 * 0.5) = 1. The vertical scale serves both axes.
float ScrollRect::CanvasUnitsPerPixel() const {
    const Canvas* canvas = Canvas::FindFor(*this);
    const float scale = canvas ? canvas->ScaleFactor() : 1;
    RectTransform* view = GetViewport();
    const Vector3 lossy = view ? view->GetLossyScale() : Vector3::One();
    const Canvas* root = canvas ? canvas->GetRootCanvas() : nullptr;
    const Vector3 rootScale = root ? root->GetTransform()->GetLossyScale() : Vector3::One();
    // Pixels map to canvas units by the canvas's scale factor; a viewport
    // scaled inside the canvas shrinks or grows that further.
    const float inner = rootScale.y != 0 ? lossy.y / rootScale.y : 1;
    return 1.0f / (scale * (inner != 0 ? inner : 1));
}

void ScrollRect::OnBeginDrag(const PointerEventData& data) {
    if (data.button != PointerButton::Primary) return;
    _dragging = true;
    _velocity = {};
}

void ScrollRect::OnDrag(const PointerEventData& data) {
    if (!_dragging) return;
    const Vector2 delta = data.delta * CanvasUnitsPerPixel();
    MoveContent(delta);
    const float dt = Clock::UnscaledDeltaTime();
    // Averages the new speed with the old one to smooth out jitter: from rest, 10 units in 0.02 s
    // is 500 per second and gives 250, and a second equal step gives 375. A zero time step would
    // divide by zero.
    if (dt > 0) _velocity = Vector2::Lerp(_velocity, delta / dt, 0.5f);
}

void ScrollRect::OnEndDrag(const PointerEventData&) {
    _dragging = false;
    if (!_inertia) _velocity = {};
}

// Carries the content on after a drag. The inertia switch is not consulted here but in OnEndDrag,
// which clears the velocity, so one given through SetVelocity still runs with inertia off.
void ScrollRect::LateUpdate() {
    if (_dragging || (_velocity.x == 0 && _velocity.y == 0)) return;
    const float dt = Clock::UnscaledDeltaTime();
    if (dt <= 0) return;
    const Vector2 before = GetNormalizedPosition();
    MoveContent(_velocity * dt);
    // Raising the rate to the elapsed time makes the slowdown independent of the frame rate: at
    // 0.135, a speed of 1000 is down to 135 after one second, however many frames that took.
    _velocity = _velocity * std::pow(_deceleration, dt);
    // Stop when slow, or when the bounds stopped the content.
    if (_velocity.Magnitude() < 1 || GetNormalizedPosition() == before) _velocity = {};
}

void ScrollRect::Deserialize(const nlohmann::json& data) {
    _content.SetPath(TemplateFields::String(data, "content", _content.Path(), "ScrollRect"));
    _viewport.SetPath(TemplateFields::String(data, "viewport", _viewport.Path(), "ScrollRect"));
    _horizontal = TemplateFields::Bool(data, "horizontal", _horizontal, "ScrollRect");
    _vertical = TemplateFields::Bool(data, "vertical", _vertical, "ScrollRect");
    _movement = TemplateFields::Enum(data, "movementType", _movement, kMovement, "ScrollRect");
    _inertia = TemplateFields::Bool(data, "inertia", _inertia, "ScrollRect");
    _deceleration = TemplateFields::Float(data, "decelerationRate", _deceleration, "ScrollRect");
}

void ScrollRect::Serialize(nlohmann::json& out) const {
    out["content"] = _content.Path();
    out["viewport"] = _viewport.Path();
    out["horizontal"] = _horizontal;
    out["vertical"] = _vertical;
    out["movementType"] = TemplateFields::EnumName(_movement, kMovement);
    out["inertia"] = _inertia;
    out["decelerationRate"] = _deceleration;
}

std::string ScrollRect::Describe() const {
    const Vector2 n = GetNormalizedPosition();
    return fmt::format("scroll ({:.3f}, {:.3f})", n.x, n.y);
}

}  // namespace engine
