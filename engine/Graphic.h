#pragma once
#include <string>

#include "engine/ChangeCounter.h"
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Rect.h"
#include "engine/Vector3.h"

namespace engine {

class Canvas;
class RectTransform;

// The base of the visible interface elements (Image, Text): a colour, a
// ray-cast target flag and the rectangle of the object's RectTransform.
// Graphics are drawn by their canvas; a graphic on an object without a
// RectTransform or outside any canvas is neither drawn nor hit.
class Graphic : public Component {
public:
    Color GetColor() const { return _color; }
    virtual void SetColor(Color color) { ChangeCounter::Assign(_color, color); }
    float GetAlpha() const { return _color.a; }
    void SetAlpha(float alpha) { SetColor(_color.WithAlpha(alpha)); }
    bool GetRaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool v) { _raycastTarget = v; }

    RectTransform* GetRectTransform() const;
    Canvas* GetCanvas() const;
    // The colour as drawn: alpha multiplied by the canvas groups above.
    Color DrawnColor() const;
    // Active, enabled, inside a canvas, not clipped away, not fully transparent.
    bool IsDrawn() const;
    // Screen-space corners (bottom-left, top-left, top-right, bottom-right) in pixels.
    bool ScreenCorners(Vector3 corners[4]) const;
    // The screen rectangle that clips this graphic (its masks), or false when unclipped.
    bool ScreenClip(Rect& clip) const;

    // Whether a pointer at this screen point hits this graphic: a ray-cast
    // target on an active, enabled object whose canvas has a ray caster,
    // not under a canvas group that lets hits through, not masked out.
    bool IsRaycastHit(Vector2 screen) const;

    void Deserialize(const nlohmann::json& data) override;
    void Serialize(nlohmann::json& out) const override;

protected:
    std::string DescribeColor() const;

private:
    Color _color = Color::White();
    bool _raycastTarget = true;
};

}  // namespace engine
