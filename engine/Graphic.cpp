/*
 * Works out how an interface element looks on screen and whether a pointer hits it. Only the
 * colour and the ray-cast flag are stored. Canvas, group alpha, corners and clip are looked up
 * again at each call, and the hit test combines the same look-ups.
 */
#include "engine/Graphic.h"

#include <fmt/format.h>
#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/GraphicRaycaster.h"
#include "engine/RectMask2D.h"
#include "engine/RectTransform.h"
#include "engine/TemplateFields.h"

namespace engine {

RectTransform* Graphic::GetRectTransform() const {
    return GetGameObject() ? GetGameObject()->GetRectTransform() : nullptr;
}

Canvas* Graphic::GetCanvas() const { return Canvas::FindFor(*this); }

// _color stays as set: an alpha of 0.8 under groups combining to 0.5 is drawn at 0.4.
Color Graphic::DrawnColor() const {
    Color c = _color;
    c.a *= CanvasGroup::Combined(*this).alpha;
    return c;
}

bool Graphic::IsDrawn() const {
    return IsActiveAndEnabled() && GetRectTransform() && GetCanvas() && DrawnColor().a > 0;
}

bool Graphic::ScreenCorners(Vector3 corners[4]) const {
    const RectTransform* rt = GetRectTransform();
    const Canvas* canvas = GetCanvas();
    if (!rt || !canvas) return false;
    Vector3 world[4];
    rt->GetWorldCorners(world);
    for (int i = 0; i < 4; ++i) corners[i] = Vector3(canvas->WorldToScreen(world[i]), 0);
    return true;
}

// The walk starts at the object itself, so its own masks count too. On false, clip has not been
// written.
bool Graphic::ScreenClip(Rect& clip) const {
    bool any = false;
    for (Transform* t = GetTransform(); t; t = t->GetParent()) {
        for (RectMask2D* m : t->GetGameObject()->GetComponents<RectMask2D>()) {
            Rect r;
            if (!m->IsEnabled() || !m->ScreenRect(r)) continue;
            if (!any) {
                clip = r;
                any = true;
                continue;
            }
            // Overlap of both: x 0..100 with 60..160 leaves x 60, width 40. Masks that do not meet
            // give width 0, never negative, and still count as a clip.
            const float x0 = std::max(clip.x, r.x), y0 = std::max(clip.y, r.y);
            const float x1 = std::min(clip.x + clip.width, r.x + r.width);
            const float y1 = std::min(clip.y + clip.height, r.y + r.height);
            clip = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
        }
    }
    return any;
}

bool Graphic::IsRaycastHit(Vector2 screen) const {
    if (!_raycastTarget || !IsActiveAndEnabled()) return false;
    const RectTransform* rt = GetRectTransform();
    const Canvas* canvas = GetCanvas();
    if (!rt || !canvas) return false;
    const auto* caster = canvas->GetGameObject()->GetComponent<GraphicRaycaster>();
    if (!caster || !caster->IsEnabled()) return false;
    if (!CanvasGroup::Combined(*this).blocksRaycasts) return false;
    Vector3 world;
    // The point is projected onto the rectangle's own plane, so a rotated graphic is tested there;
    // masks are compared in screen space.
    if (!canvas->ScreenToWorldOnPlane(screen, *rt, world) || !rt->ContainsWorldPoint(world)) return false;
    Rect clip;
    if (ScreenClip(clip) && !clip.Contains(screen)) return false;
    return true;
}

void Graphic::Deserialize(const nlohmann::json& data) {
    _color = TemplateFields::Colour(data, "color", _color, "Graphic");
    _raycastTarget = TemplateFields::Bool(data, "raycastTarget", _raycastTarget, "Graphic");
}

// Writes the stored colour, not the drawn one, so group alpha is not baked in.
void Graphic::Serialize(nlohmann::json& out) const {
    out["color"] = TemplateFields::Write(_color);
    out["raycastTarget"] = _raycastTarget;
}

std::string Graphic::DescribeColor() const {
    const Color c = DrawnColor();
    return fmt::format("rgba({:.2f}, {:.2f}, {:.2f}, {:.2f})", c.r, c.g, c.b, c.a);
}

}  // namespace engine
