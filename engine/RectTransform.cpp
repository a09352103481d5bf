/*
 * Works out a rectangle's size and place from its anchors, pivot and offsets each time they are
 * asked for; no result is cached. GetRect asks the parent for its own rectangle, so a query climbs
 * through directly nested RectTransforms until it meets a parent of another kind or the root. The
 * local position is derived as well: the base Transform holds only a meaningful z, while x and y
 * come from the anchored position.
 */
#include "engine/RectTransform.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/TemplateFields.h"

namespace engine {

Rect RectTransform::ParentRect() const {
    // Under a plain transform (or at the root) there is no rectangle to
    // anchor to: the anchors meet at the parent's origin.
    if (const auto* parent = dynamic_cast<const RectTransform*>(GetParent())) return parent->GetRect();
    return {};
}

// The lerp by the pivot picks one point within the anchors' span. In a 1080 x 1920 parent with a
// centred pivot, anchors (0, 1) and (1, 1) and pivot (0.5, 1) give lo (-540, 960), hi (540, 960)
// and the result (0, 960), the middle of the top edge.
Vector2 RectTransform::AnchorReference(const Rect& parent) const {
    const Vector2 lo = parent.Min() + Vector2::Scale(parent.Size(), _anchorMin);
    const Vector2 hi = parent.Min() + Vector2::Scale(parent.Size(), _anchorMax);
    return lo + Vector2::Scale(hi - lo, _pivot);
}

Rect RectTransform::GetRect() const {
    const Rect parent = ParentRect();
    // Across a 1080 wide parent, anchors 0 to 1 with a delta of -40 give a width of 1040; equal
    // anchors leave the delta alone as the size.
    const Vector2 size = Vector2::Scale(parent.Size(), _anchorMax - _anchorMin) + _sizeDelta;
    return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

void RectTransform::SetSize(Vector2 size) {
    const Rect parent = ParentRect();
    SetSizeDelta(size - Vector2::Scale(parent.Size(), _anchorMax - _anchorMin));
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Vector2 s = GetSize();
    (axis == Axis::Horizontal ? s.x : s.y) = size;
    SetSize(s);
}

void RectTransform::Stretch() {
    SetAnchorMin({0, 0});
    SetAnchorMax({1, 1});
    SetSizeDelta({0, 0});
    SetAnchoredPosition({0, 0});
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    const Rect r = GetRect();
    const Matrix m = LocalToWorld();
    corners[0] = m.Apply({r.x, r.y, 0});
    corners[1] = m.Apply({r.x, r.y + r.height, 0});
    corners[2] = m.Apply({r.x + r.width, r.y + r.height, 0});
    corners[3] = m.Apply({r.x + r.width, r.y, 0});
}

bool RectTransform::ContainsWorldPoint(Vector3 world) const {
    const Vector3 local = InverseTransformPoint(world);
    return GetRect().Contains(local.XY());
}

Vector3 RectTransform::GetLocalPosition() const {
    const Vector2 p = AnchorReference(ParentRect()) + _anchoredPosition;
    return {p.x, p.y, Transform::GetLocalPosition().z};
}

void RectTransform::SetLocalPosition(Vector3 position) {
    // The inverse of GetLocalPosition. The base keeps zero for x and y, since the getter reads
    // only its z.
    SetAnchoredPosition(position.XY() - AnchorReference(ParentRect()));
    Transform::SetLocalPosition({0, 0, position.z});
}

void RectTransform::Deserialize(const nlohmann::json& data) {
    Transform::Deserialize(data);
    // "position" is not a rect field: the anchored position and the local z are.
    Transform::SetLocalPosition({0, 0, TemplateFields::Float(data, "z", 0, "RectTransform")});
    _anchorMin = TemplateFields::Vec2(data, "anchorMin", _anchorMin, "RectTransform");
    _anchorMax = TemplateFields::Vec2(data, "anchorMax", _anchorMax, "RectTransform");
    _pivot = TemplateFields::Vec2(data, "pivot", _pivot, "RectTransform");
    _anchoredPosition = TemplateFields::Vec2(data, "anchoredPosition", _anchoredPosition, "RectTransform");
    _sizeDelta = TemplateFields::Vec2(data, "sizeDelta", _sizeDelta, "RectTransform");
    // Read last, because turning a size into a delta needs the final anchors. When present, it
    // overrides "sizeDelta".
    if (data.contains("size")) SetSize(TemplateFields::Vec2(data, "size", GetSize(), "RectTransform"));
}

void RectTransform::Serialize(nlohmann::json& out) const {
    Transform::Serialize(out);
    out.erase("position");
    out["z"] = Transform::GetLocalPosition().z;
    out["anchorMin"] = TemplateFields::Write(_anchorMin);
    out["anchorMax"] = TemplateFields::Write(_anchorMax);
    out["pivot"] = TemplateFields::Write(_pivot);
    out["anchoredPosition"] = TemplateFields::Write(_anchoredPosition);
    out["sizeDelta"] = TemplateFields::Write(_sizeDelta);
}

std::string RectTransform::Describe() const {
    const Vector2 size = GetSize();
    return fmt::format("anchored ({:.1f}, {:.1f}) size {:.1f}x{:.1f}", _anchoredPosition.x, _anchoredPosition.y, size.x,
                       size.y);
}

}  // namespace engine
