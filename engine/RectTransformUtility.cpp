/*
 * Converts between screen pixels and rectangles by finding the rectangle's canvas and letting it
 * do the projection. The screen-to-rectangle calls build on each other: containment needs the
 * local point, which needs the world point, and a failure at the bottom is passed up as false.
 */
#include "engine/RectTransformUtility.h"

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"

namespace engine {

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screen,
                                                              Vector3& world) {
    const Canvas* canvas = Canvas::FindFor(rect);
    if (!canvas) return false;
    return canvas->ScreenToWorldOnPlane(screen, rect, world);
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screen,
                                                              Vector2& local) {
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screen, world)) return false;
    // Reached only after a successful conversion, so on failure the caller's local keeps its old
    // value.
    local = rect.InverseTransformPoint(world).XY();
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen) {
    Vector2 local;
    return ScreenPointToLocalPointInRectangle(rect, screen, local) && rect.GetRect().Contains(local);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vector3 world) {
    return camera ? camera->WorldToScreenPoint(world).XY() : world.XY();
}

Vector2 RectTransformUtility::PivotToScreenPoint(const RectTransform& rect) {
    const Canvas* canvas = Canvas::FindFor(rect);
    // Without a canvas, the world x and y are taken as pixels.
    return canvas ? canvas->WorldToScreen(rect.GetPosition()) : rect.GetPosition().XY();
}

Vector2 RectTransformUtility::PivotToViewportPoint(const RectTransform& rect) {
    const Vector2 s = PivotToScreenPoint(rect);
    // On a 1080 x 1920 screen, a pivot at pixel (540, 480) gives (0.5, 0.25).
    return {s.x / static_cast<float>(Screen::Width()), s.y / static_cast<float>(Screen::Height())};
}

}  // namespace engine
