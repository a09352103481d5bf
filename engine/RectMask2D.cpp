/*
 * Turns the mask's world corners into an upright screen rectangle through its canvas, and tests
 * points against that.
 */
#include "engine/RectMask2D.h"

#include <algorithm>

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"

namespace engine {

bool RectMask2D::ScreenRect(Rect& out) const {
    const RectTransform* rt = GetGameObject()->GetRectTransform();
    const Canvas* canvas = Canvas::FindFor(*this);
    if (!rt || !canvas) return false;
    Vector3 corners[4];
    rt->GetWorldCorners(corners);
    // Starting both bounds at a real corner needs no sentinel values. A rotated mask yields its
    // larger enclosing box.
    Vector2 lo = canvas->WorldToScreen(corners[0]), hi = lo;
    for (const Vector3& c : corners) {
        const Vector2 s = canvas->WorldToScreen(c);
        lo = {std::min(lo.x, s.x), std::min(lo.y, s.y)};
        hi = {std::max(hi.x, s.x), std::max(hi.y, s.y)};
    }
    out = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    return true;
}

bool RectMask2D::ContainsScreenPoint(Vector2 screen) const {
    Rect r;
    // Without a canvas r is never tested and no point counts as inside.
    return ScreenRect(r) && r.Contains(screen);
}

}  // namespace engine
