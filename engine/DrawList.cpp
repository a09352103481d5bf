/*
 * Turns the visible world renderers and interface graphics into one flat list of screen quads in
 * painting order. Collect passes each candidate to WorldItem or UiItem, which fill in the item and
 * its sort key or refuse it. The keyed items are then sorted and the keys dropped, leaving just
 * what a renderer needs.
 */
#include "engine/DrawList.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "engine/RectTransform.h"
#include "engine/SortingLayer.h"
#include "engine/SpriteRenderer.h"

namespace engine {
namespace {
struct Keyed {
    Canvas::SortKey key;
    // Order of collection, used to settle equal keys.
    size_t sequence;
    DrawItem item;
};

// Returns false for a renderer that is neither a sprite nor a mesh, and Collect then drops the
// item. A new kind of world renderer needs its own branch here to be drawn.
bool WorldItem(const Renderer& r, const Camera& cam, Keyed& out) {
    const Transform* t = r.GetTransform();
    Vector2 half;
    DrawItem& item = out.item;
    if (const auto* s = dynamic_cast<const SpriteRenderer*>(&r)) {
        item.kind = DrawItem::Kind::Sprite;
        item.sprite = s->GetSprite();
        item.color = s->GetColor();
        item.flipX = s->GetFlipX();
        item.flipY = s->GetFlipY();
        half = s->GetSize() * 0.5f;
    } else if (const auto* m = dynamic_cast<const MeshRenderer*>(&r)) {
        item.kind = DrawItem::Kind::Mesh;
        item.sprite = m->GetShape();
        item.color = m->GetColor();
        half = m->GetSize().XY() * 0.5f;
    } else {
        return false;
    }
    // The quad is centred on the object's origin in local space, in the corner order DrawItem
    // promises. TransformPoint then applies the object's placement before the camera projects each
    // corner.
    const Vector3 local[4] = {{-half.x, -half.y, 0}, {-half.x, half.y, 0}, {half.x, half.y, 0}, {half.x, -half.y, 0}};
    for (int i = 0; i < 4; ++i) item.corners[i] = cam.WorldToScreenPoint(t->TransformPoint(local[i]));
    item.source = &r;
    item.sortingLayer = r.GetSortingLayerName();
    item.sortingOrder = r.GetSortingOrder();
    out.key.overlay = 0;
    out.key.layerRank = SortingLayer::Rank(item.sortingLayer);
    out.key.order = item.sortingOrder;
    // Depth along the camera's view direction, not straight-line distance. With the camera at z =
    // -10 facing +z, an object at z = 0 has depth 10 however far it lies to the side.
    out.key.distance =
        Vector3::Dot(t->GetPosition() - cam.GetTransform()->GetPosition(), cam.GetTransform()->Forward());
    return true;
}

bool UiItem(const Graphic& g, Keyed& out) {
    DrawItem& item = out.item;
    if (!g.ScreenCorners(item.corners)) return false;
    const Canvas* canvas = g.GetCanvas();
    item.source = &g;
    item.color = g.DrawnColor();
    item.clipped = g.ScreenClip(item.clip);
    item.sortingLayer = canvas->EffectiveSortingLayerName();
    item.sortingOrder = canvas->EffectiveSortingOrder();
    if (const auto* img = dynamic_cast<const Image*>(&g)) {
        item.kind = DrawItem::Kind::Image;
        item.sprite = img->GetSprite();
        item.imageType = img->GetType();
        item.fillAmount = img->GetFillAmount();
        item.fillMethod = img->GetFillMethod();
        item.fillOrigin = img->GetFillOrigin();
        item.fillClockwise = img->GetFillClockwise();
    } else if (const auto* text = dynamic_cast<const Text*>(&g)) {
        item.kind = DrawItem::Kind::Text;
        item.text = text->GetText();
        const float scale = canvas->GetRootCanvas()->ScaleFactor();
        const Vector3 lossy = g.GetTransform()->GetLossyScale();
        const Vector3 rootLossy = canvas->GetRootCanvas()->GetTransform()->GetLossyScale();
        // The root canvas's own scale is divided out because ScaleFactor already accounts for it.
        // Font size 20, canvas scale 2, a text scale of 3 under a root scale of 2 give 20 * 2 *
        // 1.5 = 60 pixels. A root scale of zero would divide by zero, so the factor is then 1.
        const float inner = rootLossy.y != 0 ? lossy.y / rootLossy.y : 1;
        item.fontSize = static_cast<float>(text->GetFontSize()) * scale * inner;
        item.alignment = text->GetAlignment();
        item.fontStyle = text->GetFontStyle();
        item.font = text->GetFont();
    } else {
        return false;
    }
    out.key = canvas->GetSortKey();
    return true;
}
}  // namespace

std::vector<DrawItem> DrawList::Collect() {
    std::vector<Keyed> keyed;
    size_t sequence = 0;
    // Without a main camera the world renderers are skipped, but the interface is still collected.
    if (const Camera* cam = Camera::Main()) {
        for (Renderer* r : GameObject::FindObjectsOfType<Renderer>()) {
            // The number is used up even if the item is refused; gaps do no harm, since only the
            // order of the numbers counts.
            Keyed k{{}, sequence++, {}};
            if (r->IsVisible() && WorldItem(*r, *cam, k)) keyed.push_back(std::move(k));
        }
    }
    for (Graphic* g : Canvas::GraphicsInDrawOrder()) {
        if (!g->IsDrawn()) continue;
        Keyed k{{}, sequence++, {}};
        if (UiItem(*g, k)) keyed.push_back(std::move(k));
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.key < b.key) return true;
        if (b.key < a.key) return false;
        return a.sequence < b.sequence;
    });
    std::vector<DrawItem> out;
    out.reserve(keyed.size());
    for (auto& k : keyed) out.push_back(std::move(k.item));
    return out;
}

}  // namespace engine
