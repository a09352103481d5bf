#pragma once
#include "engine/ChangeCounter.h"
#include "engine/Rect.h"
#include "engine/Transform.h"
#include "engine/Vector2.h"

namespace engine {

// The transform of a UI object: a rectangle placed inside its parent's
// rectangle by anchors (fractions of the parent's rectangle), a pivot
// (fraction of its own rectangle), an anchored position (the pivot's offset
// from the anchor point) and a size delta (the size beyond the anchors'
// span). Layout units are those of the 1080 x 1920 portrait reference space
// in which canvases lay out.
//
// The local position follows from these: x and y are the pivot's place in the
// parent's rectangle (whose origin is the parent's pivot); setting the local
// or world position moves the anchored position.
class RectTransform : public Transform {
public:
    static constexpr Vector2 ReferenceResolution{1080, 1920};

    enum class Axis { Horizontal, Vertical };

    Vector2 GetAnchorMin() const { return _anchorMin; }
    void SetAnchorMin(Vector2 v) { ChangeCounter::Assign(_anchorMin, v); }
    Vector2 GetAnchorMax() const { return _anchorMax; }
    void SetAnchorMax(Vector2 v) { ChangeCounter::Assign(_anchorMax, v); }
    Vector2 GetPivot() const { return _pivot; }
    void SetPivot(Vector2 v) { ChangeCounter::Assign(_pivot, v); }
    Vector2 GetAnchoredPosition() const { return _anchoredPosition; }
    void SetAnchoredPosition(Vector2 v) { ChangeCounter::Assign(_anchoredPosition, v); }
    Vector2 GetSizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vector2 v) { ChangeCounter::Assign(_sizeDelta, v); }

    // The rectangle in local units relative to the pivot.
    Rect GetRect() const;
    Vector2 GetSize() const { return GetRect().Size(); }
    // Sets the size delta so that the rectangle gets this size under the
    // current anchors.
    void SetSize(Vector2 size);
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Stretches over the whole parent (anchors 0..1, no offsets).
    void Stretch();

    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 corners[4]) const;
    // Whether a world point (projected along the object's forward axis)
    // falls inside the rectangle.
    bool ContainsWorldPoint(Vector3 world) const;

    Vector3 GetLocalPosition() const override;
    void SetLocalPosition(Vector3 position) override;

    void Deserialize(const nlohmann::json& data) override;
    void Serialize(nlohmann::json& out) const override;
    std::string Describe() const override;

private:
    Rect ParentRect() const;
    Vector2 AnchorReference(const Rect& parent) const;

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _anchoredPosition;
    Vector2 _sizeDelta{100, 100};
};

}  // namespace engine
