#pragma once
#include "engine/ChildRef.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/PointerHandlers.h"
#include "engine/RectTransform.h"
#include "engine/Vector2.h"

namespace engine {

// A view that shows part of a larger content rectangle and scrolls it by
// dragging, with a little inertia, kept inside the content's bounds.
// Normalized positions run 0..1: horizontally 0 is the left end, vertically
// 0 is the bottom and 1 the top (where a list starts).
class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    RectTransform* GetContent() const { return _content.Get(*this); }
    void SetContent(RectTransform* content) { _content.Set(content); }
    // The visible area; its own rectangle when none is set.
    RectTransform* GetViewport() const;
    void SetViewport(RectTransform* viewport) { _viewport.Set(viewport); }
    bool GetHorizontal() const { return _horizontal; }
    void SetHorizontal(bool v) { _horizontal = v; }
    bool GetVertical() const { return _vertical; }
    void SetVertical(bool v) { _vertical = v; }
    MovementType GetMovementType() const { return _movement; }
    void SetMovementType(MovementType m) { _movement = m; }
    bool GetInertia() const { return _inertia; }
    void SetInertia(bool v) { _inertia = v; }
    float GetDecelerationRate() const { return _deceleration; }  // velocity kept per second
    void SetDecelerationRate(float r) { _deceleration = r; }

    Vector2 GetNormalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    float GetVerticalNormalizedPosition() const { return GetNormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float y);
    float GetHorizontalNormalizedPosition() const { return GetNormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float x);
    Vector2 GetVelocity() const { return _velocity; }  // content units per second
    void SetVelocity(Vector2 v) { _velocity = v; }
    void StopMovement() { _velocity = {}; }
    bool IsDragging() const { return _dragging; }

    // The content's size and the viewport's, in the viewport's units.
    Vector2 ContentSize() const;
    Vector2 ViewportSize() const;
    // Moves the content by a delta in the viewport's units (clamped as the
    // movement type says) and reports the change.
    void MoveContent(Vector2 delta);

    Event<Vector2>& OnValueChanged() { return _changed; }

    // Overridable: a view that must not scroll by dragging does nothing here.
    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;

    // {"content": path, "viewport": path, "horizontal", "vertical", "movementType", "inertia", "decelerationRate"}
    void Deserialize(const nlohmann::json& data) override;
    void Serialize(nlohmann::json& out) const override;
    std::string Describe() const override;

protected:
    void LateUpdate() override;

private:
    struct Bounds {
        Vector2 min, max;
    };
    bool ContentBounds(Bounds& content, Bounds& view) const;
    Vector2 ClampDelta(Vector2 delta) const;
    float CanvasUnitsPerPixel() const;

    ChildRef<RectTransform> _content;
    ChildRef<RectTransform> _viewport;
    bool _horizontal = false;
    bool _vertical = true;
    MovementType _movement = MovementType::Clamped;
    bool _inertia = true;
    float _deceleration = 0.135f;
    Vector2 _velocity;
    bool _dragging = false;
    Event<Vector2> _changed;
};

}  // namespace engine
