#pragma once
#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace engine {

class Camera;
class RectTransform;

// Conversions between screen points and interface rectangles, through the
// canvas that shows the rectangle (its camera, or none for overlay canvases).
class RectTransformUtility {
public:
    // The point in the rectangle's local space (origin at its pivot) under a
    // screen point; false when the rectangle is in no canvas or seen edge-on.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screen, Vector2& local);
    // The world point on the rectangle's plane under a screen point.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screen, Vector3& world);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen);
    // The screen point of a world point under a camera (null: overlay, world = pixels).
    static Vector2 WorldToScreenPoint(const Camera* camera, Vector3 world);
    // The screen point of a rectangle's pivot.
    static Vector2 PivotToScreenPoint(const RectTransform& rect);
    // The viewport point (0..1) of a rectangle's pivot.
    static Vector2 PivotToViewportPoint(const RectTransform& rect);
};

}  // namespace engine
