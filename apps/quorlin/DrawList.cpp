/*
 * Turns the engine's current state into a flat list of shapes and texts in window pixels, back to
 * front, and condenses such a list into a number for cheap comparison. BuildDrawList runs the
 * world pass first, which projects renderers and loose texts through the main camera into sortable
 * entries, and then the canvas pass, which appends its items on top. Both passes share the shape
 * helpers, which rely on quads being ordered top-left, top-right, bottom-right, bottom-left.
 * Positions come from the engine with y upwards and are flipped once, on their way into a
 * PixelPoint.
 */
#include "apps/quorlin/DrawList.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Image.h"
#include "engine/MeshRenderer.h"
#include "engine/RectTransform.h"
#include "engine/SortingLayer.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/Transform.h"

namespace quorlin::host {
namespace {

using engine::Color;
using engine::Vector3;

constexpr float kPi = 3.14159265358979f;

// How a sprite without art is drawn, read from its name: there are no
// pictures, so names that say "line" or "ring" keep the cell below visible.
enum class SpriteLook { Fill, Rounded, Outline, Ellipse, Soft, Diamond, Hexagon };

// The order of the tests matters, since the first matching word wins: "RoundedFrame" is an outline
// because "frame" is tried before "rounded", and "rounded" must come before "round", which it
// contains. A name with none of the words is a plain fill.
SpriteLook LookOf(const std::string& sprite) {
    if (sprite.empty()) return SpriteLook::Fill;
    std::string name = sprite;
    // The lambda takes unsigned char because tolower is undefined for negative char values, which
    // non-ASCII bytes can be.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char ch) { return std::tolower(ch); });
    auto has = [&](const char* word) { return name.find(word) != std::string::npos; };
    if (has("grid") || has("line") || has("outline") || has("frame") || has("border")) return SpriteLook::Outline;
    if (has("rounded")) return SpriteLook::Rounded;
    if (has("circle") || has("round") || has("dot") || has("ring") || has("coin")) return SpriteLook::Ellipse;
    if (has("glow") || has("shadow")) return SpriteLook::Soft;
    return SpriteLook::Fill;
}

// A sprite with a look names its shape; one without is read by its name.
SpriteLook LookOf(const engine::Sprite& sprite) {
    if (sprite.shape == "rect") return SpriteLook::Fill;
    if (sprite.shape == "rounded") return SpriteLook::Rounded;
    if (sprite.shape == "circle") return SpriteLook::Ellipse;
    if (sprite.shape == "diamond") return SpriteLook::Diamond;
    if (sprite.shape == "hexagon") return SpriteLook::Hexagon;
    return LookOf(sprite.name);
}

// Tints one colour by another, channel by channel, alpha included; a factor of 1 leaves a channel
// as it is.
Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Screen points of the engine have y upwards; windows count it downwards.
PixelPoint ToPixel(Vector3 screen, float height) { return {screen.x, height - screen.y}; }

// The convex hull (counter-clockwise in y-down pixels does not matter for
// filling) of a few projected points.
std::vector<PixelPoint> Hull(std::vector<PixelPoint> p) {
    // Fewer than three points have no area to enclose and go back unsorted.
    if (p.size() < 3) return p;
    // Monotone chain: with the points sorted by x, then y, one sweep forwards and one backwards
    // each build half of the hull.
    std::sort(p.begin(), p.end(),
              [](const PixelPoint& a, const PixelPoint& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // The sign tells which way the path o, a, b turns; zero means the three lie on one line.
    auto cross = [](const PixelPoint& o, const PixelPoint& a, const PixelPoint& b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    // The two sweeps together can hold nearly every point twice, so twice the count is enough
    // room.
    std::vector<PixelPoint> h(2 * p.size());
    size_t k = 0;
    // A point that makes the path turn the wrong way, or go straight on, is dropped before the
    // next is added, so duplicates and points along an edge mostly vanish here. For the square
    // (0,0) to (2,2) with (1,1) inside, (1,1) is pushed and then popped when (2,0) arrives.
    for (size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
        h[k++] = p[i];
    }
    // The way back starts from the last point, already stored; t keeps the pops from eating into
    // the finished first half.
    for (size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(h[k - 2], h[k - 1], p[i - 1]) <= 0) --k;
        h[k++] = p[i - 1];
    }
    // The backward sweep ends on the starting point again, so that repeat is cut off.
    h.resize(k > 1 ? k - 1 : k);
    return h;
}

// The smallest upright box around the points, in the corner order that ellipse and text items
// expect; no points give no box.
std::vector<PixelPoint> BoundingBox(const std::vector<PixelPoint>& p) {
    if (p.empty()) return {};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const auto& q : p) {
        x0 = std::min(x0, q.x), x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
    }
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

// A box shrunk towards its centre.
std::vector<PixelPoint> Shrunk(const std::vector<PixelPoint>& box, float factor) {
    // The centre is the mean of the points, so this also works for hulls with any number of
    // corners. With factor 0.8, a corner 10 pixels from the centre ends up 8 pixels from it.
    PixelPoint c{0, 0};
    for (const auto& q : box) c.x += q.x / box.size(), c.y += q.y / box.size();
    std::vector<PixelPoint> out;
    for (const auto& q : box) out.push_back({c.x + (q.x - c.x) * factor, c.y + (q.y - c.y) * factor});
    return out;
}

// Builds an item that has no text; the text and clip fields keep their defaults.
DrawItem Shape(DrawItem::Kind kind, std::vector<PixelPoint> points, Color color) {
    DrawItem item;
    item.kind = kind;
    item.points = std::move(points);
    item.color = color;
    return item;
}

// Copies the text without its markup: "<b>Hi</b> 3 < 4" becomes "Hi 3 < 4". The last "<" stays
// because no ">" follows it, and "<>" or "<3>" stay because neither a letter nor a slash comes
// after the bracket.
std::string StripRichText(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<') {
            const size_t end = text.find('>', i);
            // Only markup that looks like a tag is dropped; a lone "<" stays.
            if (end != std::string::npos && end > i + 1 &&
                (std::isalpha(static_cast<unsigned char>(text[i + 1])) || text[i + 1] == '/')) {
                // Stops on the ">" itself; the loop's own increment then steps past it.
                i = end;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// The main camera's world-to-pixel mapping, worked out once per picture: an
// orthographic view is affine, so the images of the origin and the three
// axes give every point.
struct Projector {
    // Screen positions of the world origin and the steps for one unit along each axis. The z parts
    // are kept as well, because AddWorld sorts by them.
    Vector3 origin, ax, ay, az;
    float height = 0;
    Projector(const engine::Camera& camera, float h) : height(h) {
        // The axes are differences from the origin's image, so the origin has to be projected
        // first.
        origin = camera.WorldToScreenPoint({0, 0, 0});
        ax = camera.WorldToScreenPoint({1, 0, 0}) - origin;
        ay = camera.WorldToScreenPoint({0, 1, 0}) - origin;
        az = camera.WorldToScreenPoint({0, 0, 1}) - origin;
    }
    Vector3 Screen(Vector3 w) const { return origin + ax * w.x + ay * w.y + az * w.z; }
    PixelPoint Pixel(Vector3 w) const { return ToPixel(Screen(w), height); }
};

// The items of one world object together with its sort keys. Sorting whole entries keeps an
// object's parts together and in the order they were added, such as a body over its outline.
struct WorldEntry {
    int layerRank = 0;
    float depth = 0;  // distance from the camera: farther is drawn first
    int order = 0;
    // Position in the order of discovery, the last tie-breaker.
    size_t sequence = 0;
    std::vector<DrawItem> items;
};

// The corners of a world box of `size` centred on the object, projected.
std::vector<PixelPoint> ProjectBox(const Projector& view, const engine::Transform::Matrix& m, Vector3 center,
                                   Vector3 half) {
    std::vector<PixelPoint> points;
    // The three low bits of i pick the side on x, y and z: i = 5 (binary 101) is +x, -y, +z. The
    // hull of the eight projected corners is the box's silhouette from any angle.
    for (int i = 0; i < 8; ++i) {
        const Vector3 local{center.x + ((i & 1) ? half.x : -half.x), center.y + ((i & 2) ? half.y : -half.y),
                            center.z + ((i & 4) ? half.z : -half.z)};
        points.push_back(view.Pixel(m.Apply(local)));
    }
    return Hull(std::move(points));
}

// Draws a mesh as flat shapes, chosen by its shape name, from the silhouette of its box. Material
// slots supply the colours, and later slots lie over earlier ones.
void AddMesh(const Projector& view, engine::MeshRenderer& mesh, WorldEntry& entry) {
    const engine::Transform::Matrix t = mesh.GetTransform()->LocalToWorld();
    const Vector3 half = mesh.GetSize() * 0.5f;
    const auto& materials = mesh.SharedMaterials();
    // A slot that is absent or holds no material is drawn white.
    auto slotColor = [&](size_t slot) {
        return slot < materials.size() && materials[slot] ? materials[slot]->GetColor() : Color::White();
    };
    const std::string& shape = mesh.GetShape();
    const auto outline = ProjectBox(view, t, {}, half);
    if (shape == "Person") {
        // A figure seen from above: the outline colour (the selection shows
        // here) around the body colour.
        const auto box = BoundingBox(outline);
        entry.items.push_back(Shape(DrawItem::Kind::Ellipse, box, slotColor(0)));
        if (materials.size() > 1)
            entry.items.push_back(Shape(DrawItem::Kind::Ellipse, Shrunk(box, 0.78f), slotColor(1)));
    } else if (shape == "Seat") {
        // The cushion, and the back as a darker bar on the seat's rear edge
        // (local +y, towards the row behind, since seats face row 0): the
        // back is a wall a passenger cannot cross.
        const Color c = slotColor(0);
        entry.items.push_back(Shape(DrawItem::Kind::Polygon, outline, c));
        // The bar takes 18% of the seat's depth and is shifted so its outer face meets the seat's
        // rear face: with half.y = 0.5 its half depth is 0.09 and its centre 0.41, so it spans
        // 0.32 to 0.5.
        const Vector3 backHalf{half.x, half.y * 0.18f, half.z};
        const Vector3 backCenter{0, half.y - backHalf.y, 0};
        entry.items.push_back(Shape(DrawItem::Kind::Polygon, ProjectBox(view, t, backCenter, backHalf),
                                    Color(c.r * 0.55f, c.g * 0.55f, c.b * 0.55f, c.a)));
    } else {
        entry.items.push_back(Shape(DrawItem::Kind::Polygon, outline, slotColor(0)));
        // Each further material is a smaller copy on top: slot 1 at 80% of the outline, slot 2 at
        // 60%, so every colour shows as a band.
        for (size_t slot = 1; slot < materials.size(); ++slot)
            entry.items.push_back(Shape(DrawItem::Kind::Polygon, Shrunk(outline, 1.0f - 0.2f * slot), slotColor(slot)));
    }
}

// Projects the sprite's corners in local order, without a hull, so the first point stays the
// sprite's own top-left even when it is rotated. The look and label helpers depend on that order.
std::vector<PixelPoint> SpriteQuad(const Projector& view, const engine::Transform::Matrix& m, engine::Vector2 size) {
    const float hx = size.x / 2, hy = size.y / 2;
    std::vector<PixelPoint> quad;
    for (const Vector3 local : {Vector3{-hx, hy, 0}, Vector3{hx, hy, 0}, Vector3{hx, -hy, 0}, Vector3{-hx, -hy, 0}})
        quad.push_back(view.Pixel(m.Apply(local)));
    return quad;
}

float Distance(PixelPoint a, PixelPoint b) { return std::hypot(b.x - a.x, b.y - a.y); }

// A quad with its corners rounded (a panel, a button): each corner becomes
// a curve between the points a radius along its two edges.
std::vector<PixelPoint> RoundedQuad(const std::vector<PixelPoint>& q) {
    // A quarter of the shorter edge, at most 40 pixels: a 200 by 100 quad gets 25. Two curves on
    // one edge therefore use up no more than half of it and cannot overlap.
    const float shortest = std::min(Distance(q[0], q[1]), Distance(q[1], q[2]));
    const float r = std::min(shortest * 0.25f, 40.0f);
    // A radius below one pixel would not be seen, so the plain quad is kept.
    if (r < 1) return q;
    std::vector<PixelPoint> out;
    constexpr int kSteps = 6;
    for (size_t i = 0; i < 4; ++i) {
        // Adding 3 instead of subtracting 1 keeps the unsigned index from wrapping below zero.
        const PixelPoint c = q[i], prev = q[(i + 3) % 4], next = q[(i + 1) % 4];
        const float dp = Distance(c, prev), dn = Distance(c, next);
        // Guards the divisions by the edge lengths below.
        if (dp < 0.001f || dn < 0.001f) return q;
        const PixelPoint a{c.x + (prev.x - c.x) * r / dp, c.y + (prev.y - c.y) * r / dp};
        const PixelPoint b{c.x + (next.x - c.x) * r / dn, c.y + (next.y - c.y) * r / dn};
        // A quadratic Bézier curve from a to b with the corner as its control point. Seven points
        // per corner make 28 in all, in the quad's own direction.
        for (int k = 0; k <= kSteps; ++k) {
            const float t = static_cast<float>(k) / kSteps, u = 1 - t;
            out.push_back({u * u * a.x + 2 * u * t * c.x + t * t * b.x, u * u * a.y + 2 * u * t * c.y + t * t * b.y});
        }
    }
    return out;
}

// The midpoints of a quad's edges (a diamond inside it), or the six points of
// a hexagon with flat top and bottom; `q` is top-left, top-right,
// bottom-right, bottom-left.
std::vector<PixelPoint> Diamond(const std::vector<PixelPoint>& q) {
    auto mid = [](PixelPoint a, PixelPoint b) { return PixelPoint{(a.x + b.x) / 2, (a.y + b.y) / 2}; };
    return {mid(q[0], q[1]), mid(q[1], q[2]), mid(q[2], q[3]), mid(q[3], q[0])};
}
std::vector<PixelPoint> Hexagon(const std::vector<PixelPoint>& q) {
    auto at = [](PixelPoint a, PixelPoint b, float t) {
        return PixelPoint{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    };
    auto mid = [&](PixelPoint a, PixelPoint b) { return at(a, b, 0.5f); };
    // Goes round in order, so the bottom edge is taken from right to left. A 100 by 60 box gives
    // (25,0), (75,0), (100,30), (75,60), (25,60), (0,30).
    return {at(q[0], q[1], 0.25f), at(q[0], q[1], 0.75f), mid(q[1], q[2]),
            at(q[3], q[2], 0.75f), at(q[3], q[2], 0.25f), mid(q[3], q[0])};
}

// Shared by world sprites and canvas images. The quad must have four corners in the usual order,
// as several looks index them directly.
void AddSpriteLook(SpriteLook look, std::vector<PixelPoint> quad, Color color, std::vector<DrawItem>& out) {
    switch (look) {
        case SpriteLook::Diamond: out.push_back(Shape(DrawItem::Kind::Polygon, Diamond(quad), color)); break;
        case SpriteLook::Hexagon: out.push_back(Shape(DrawItem::Kind::Polygon, Hexagon(quad), color)); break;
        case SpriteLook::Rounded: out.push_back(Shape(DrawItem::Kind::Polygon, RoundedQuad(quad), color)); break;
        case SpriteLook::Outline: out.push_back(Shape(DrawItem::Kind::Outline, std::move(quad), color)); break;
        // Ellipse items carry an upright box, so a rotated sprite's ellipse fills the box around
        // it rather than turning with it.
        case SpriteLook::Ellipse: out.push_back(Shape(DrawItem::Kind::Ellipse, BoundingBox(quad), color)); break;
        case SpriteLook::Soft:
            out.push_back(Shape(DrawItem::Kind::Polygon, std::move(quad), color.WithAlpha(color.a * 0.4f)));
            break;
        case SpriteLook::Fill: out.push_back(Shape(DrawItem::Kind::Polygon, std::move(quad), color)); break;
    }
}

// The sprite's own colour is tinted by its first material, when it has one, before the look is
// applied.
void AddSprite(const Projector& view, engine::SpriteRenderer& sprite, WorldEntry& entry) {
    Color color = sprite.GetColor();
    if (auto material = sprite.GetSharedMaterial(0)) color = Multiply(color, material->GetColor());
    AddSpriteLook(LookOf(sprite.GetSprite()), SpriteQuad(view, sprite.GetTransform()->LocalToWorld(), sprite.GetSize()),
                  color, entry.items);
}

// Common to world and canvas texts. Wrapping stays at its default, on; AddWorldText switches it
// off afterwards.
DrawItem TextItem(const engine::Text& text, std::vector<PixelPoint> box, float fontPixels, Color color) {
    DrawItem item;
    item.kind = DrawItem::Kind::Text;
    item.points = std::move(box);
    item.color = color;
    item.text = text.GetRichText() ? StripRichText(text.GetText()) : text.GetText();
    item.fontPixels = fontPixels;
    // Stored as a plain number, so the drawing side has to read it with the same enumerator
    // values.
    item.alignment = static_cast<int>(text.GetAlignment());
    const auto style = text.GetFontStyle();
    item.bold = style == engine::Text::FontStyle::Bold || style == engine::Text::FontStyle::BoldAndItalic;
    item.italic = style == engine::Text::FontStyle::Italic || style == engine::Text::FontStyle::BoldAndItalic;
    item.bestFit = text.GetBestFit();
    return item;
}

// A sprite's label, centred on its picture and sized to fit inside it.
void AddSpriteLabel(const engine::Sprite& sprite, std::vector<PixelPoint> quad, float alpha,
                    std::vector<DrawItem>& out) {
    // Measured along the left edge, not as a difference in y, so rotation does not shrink the
    // font. A picture 100 pixels high gets a 40 pixel font in a box of 80.
    const float height = std::hypot(quad[3].x - quad[0].x, quad[3].y - quad[0].y);
    DrawItem item;
    item.kind = DrawItem::Kind::Text;
    item.points = Shrunk(quad, 0.8f);
    // The label fades along with the picture it belongs to.
    item.color = sprite.labelColor.WithAlpha(sprite.labelColor.a * alpha);
    item.text = sprite.label;
    item.fontPixels = height * 0.4f;
    item.bold = true;
    item.bestFit = true;
    item.wrap = false;
    out.push_back(std::move(item));
}

// A label in the world (a ticket on a passenger, a row name): its font size
// counts hundredths of a world unit, and it is centred on its object.
void AddWorldText(const Projector& view, engine::Text& text, Vector3 position, float pixelsPerUnit, WorldEntry& entry) {
    // At 192 pixels per unit, font size 50 becomes 96 pixels.
    const float fontPixels = text.GetFontSize() * pixelsPerUnit / 100.0f;
    const PixelPoint c = view.Pixel(position);
    // The box is four world units wide and two font heights tall, around the projected position.
    const float hw = pixelsPerUnit * 2, hh = fontPixels;
    DrawItem item =
        TextItem(text, {{c.x - hw, c.y - hh}, {c.x + hw, c.y - hh}, {c.x + hw, c.y + hh}, {c.x - hw, c.y + hh}},
                 fontPixels, text.DrawnColor());
    item.wrap = false;
    entry.items.push_back(std::move(item));
}

// Collects every visible renderer and every world text as entries, sorts them from back to front,
// and moves their items into the list.
void AddWorld(DrawList& list, float width, float height) {
    engine::Camera* camera = engine::Camera::Main();
    // Without a main camera the list keeps its default background and gets no world items;
    // canvases are still added.
    if (!camera) return;
    list.background = camera->GetBackgroundColor();
    // The orthographic size is half the visible height in world units: 1920 pixels at size 5 give
    // 192 per unit. The lower bound prevents a division by zero.
    const float pixelsPerUnit = height / (2 * std::max(0.001f, camera->GetOrthographicSize()));
    const Projector view(*camera, height);
    std::vector<WorldEntry> entries;
    // The returned reference is good only until the next call, since growing the vector may move
    // the entries; each caller fills its entry at once.
    auto place = [&](Vector3 position, const std::string& layer, int order) -> WorldEntry& {
        WorldEntry& e = entries.emplace_back();
        e.layerRank = engine::SortingLayer::Rank(layer);
        e.depth = view.Screen(position).z;
        e.order = order;
        e.sequence = entries.size();
        return e;
    };
    for (engine::Renderer* r : engine::GameObject::FindObjectsOfType<engine::Renderer>()) {
        if (!r->IsVisible()) continue;
        const Vector3 position = r->GetTransform()->GetPosition();
        // An entry is made only for a renderer type that can be drawn; other types add nothing.
        if (auto* mesh = dynamic_cast<engine::MeshRenderer*>(r))
            AddMesh(view, *mesh, place(position, r->GetSortingLayerName(), r->GetSortingOrder()));
        else if (auto* sprite = dynamic_cast<engine::SpriteRenderer*>(r))
            AddSprite(view, *sprite, place(position, r->GetSortingLayerName(), r->GetSortingOrder()));
    }
    for (engine::Text* text : engine::GameObject::FindObjectsOfType<engine::Text>()) {
        // Texts under a canvas belong to AddCanvases and would otherwise be drawn twice.
        if (!text->IsActiveAndEnabled() || text->GetText().empty() || engine::Canvas::FindFor(*text)) continue;
        const Vector3 position = text->GetTransform()->GetPosition();
        AddWorldText(view, *text, position, pixelsPerUnit, place(position, "Default", 0));
    }
    (void)width;
    std::stable_sort(entries.begin(), entries.end(), [](const WorldEntry& a, const WorldEntry& b) {
        if (a.layerRank != b.layerRank) return a.layerRank < b.layerRank;
        // A millimetre apart counts as level: then the sorting order decides.
        if (std::fabs(a.depth - b.depth) > 0.001f) return a.depth > b.depth;
        if (a.order != b.order) return a.order < b.order;
        return a.sequence < b.sequence;
    });
    // The items are moved out, so the entries are spent after this loop.
    for (auto& e : entries)
        for (auto& item : e.items) list.items.push_back(std::move(item));
}

PixelPoint Lerp(PixelPoint a, PixelPoint b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

// A filled image showing only part of its rectangle. `q` is top-left,
// top-right, bottom-right, bottom-left.
std::vector<PixelPoint> FilledPart(const engine::Image& image, const std::vector<PixelPoint>& q) {
    const float f = image.GetFillAmount();
    const bool reverse = image.GetFillOrigin() != 0;
    switch (image.GetFillMethod()) {
        case engine::Image::FillMethod::Horizontal:
            // From the left, or from the right when reversed: a quarter of a box spanning x 0 to
            // 200 covers 0 to 50, or 150 to 200.
            if (!reverse) return {q[0], Lerp(q[0], q[1], f), Lerp(q[3], q[2], f), q[3]};
            return {Lerp(q[1], q[0], f), q[1], q[2], Lerp(q[2], q[3], f)};
        case engine::Image::FillMethod::Vertical:
            // Normally rises from the bottom edge: a quarter of a box 100 pixels high covers its
            // lowest 25.
            if (!reverse) return {Lerp(q[3], q[0], f), Lerp(q[2], q[1], f), q[2], q[3]};
            return {q[0], q[1], Lerp(q[1], q[2], f), Lerp(q[0], q[3], f)};
        default: break;
    }
    // Radial: a fan from the centre (the first point), sweeping from the top
    // (or the bottom for origin 1) in the fill direction.
    const PixelPoint c = Lerp(q[0], q[2], 0.5f);
    const float rx = std::fabs(q[1].x - q[0].x) / 2, ry = std::fabs(q[3].y - q[0].y) / 2;
    float sweep = 2 * kPi;
    if (image.GetFillMethod() == engine::Image::FillMethod::Radial180) sweep = kPi;
    if (image.GetFillMethod() == engine::Image::FillMethod::Radial90) sweep = kPi / 2;
    // With y downwards, -pi/2 points up and growing angles turn clockwise on screen, hence the
    // positive direction for clockwise.
    const float start = reverse ? kPi / 2 : -kPi / 2;
    const float dir = image.GetFillClockwise() ? 1.0f : -1.0f;
    std::vector<PixelPoint> fan{c};
    // A full fill would take 48 steps; half takes 24, which is 25 edge points plus the centre. At
    // least two steps keep a tiny fill a real polygon.
    const int steps = std::max(2, static_cast<int>(48 * f));
    for (int i = 0; i <= steps; ++i) {
        const float a = start + dir * sweep * f * i / steps;
        // Reach the rectangle's edge, not the ellipse inside it.
        const float cx = std::cos(a), sy = std::sin(a);
        // Stretches the direction until its larger component is 1: at 45 degrees the factor is
        // about 1.41, which lands exactly on the corner. The larger component is never below about
        // 0.7, so the division is sound.
        const float scale = 1.0f / std::max(std::fabs(cx), std::fabs(sy));
        fan.push_back({c.x + cx * scale * rx, c.y + sy * scale * ry});
    }
    return fan;
}

// Appends canvas graphics in the engine's drawing order, which puts them above everything the
// world pass added.
void AddCanvases(DrawList& list, float height) {
    for (engine::Graphic* g : engine::Canvas::GraphicsInDrawOrder()) {
        Vector3 corners[4];
        if (!g->ScreenCorners(corners)) continue;
        // The engine gives bottom-left, top-left, top-right, bottom-right.
        std::vector<PixelPoint> quad{ToPixel(corners[1], height), ToPixel(corners[2], height),
                                     ToPixel(corners[3], height), ToPixel(corners[0], height)};
        const Color color = g->DrawnColor();
        // Remembers where this graphic's items begin, so the clip below reaches all of them, a
        // sprite and its label alike.
        const size_t first = list.items.size();
        if (auto* text = dynamic_cast<engine::Text*>(g)) {
            if (text->GetText().empty()) continue;
            const engine::RectTransform* rt = g->GetRectTransform();
            // The font scale is the rectangle's height in pixels over its height in layout units:
            // 50 units covering 100 pixels turn size 30 into 60. A rectangle with almost no height
            // cannot tell, so the canvas scale is used, or 1 without a canvas.
            const float units = rt ? rt->GetRect().height : 0;
            const float pixels = std::hypot(quad[3].x - quad[0].x, quad[3].y - quad[0].y);
            const engine::Canvas* canvas = g->GetCanvas();
            const float scale = units > 0.01f ? pixels / units : (canvas ? canvas->ScaleFactor() : 1.0f);
            list.items.push_back(TextItem(*text, std::move(quad), text->GetFontSize() * scale, color));
        } else if (auto* image = dynamic_cast<engine::Image*>(g)) {
            // Only a partly filled image needs cutting; at 1 or more it is drawn like any other
            // image, and at 0 or less not at all.
            if (image->GetType() == engine::Image::ImageType::Filled && image->GetFillAmount() < 1) {
                if (image->GetFillAmount() <= 0) continue;
                list.items.push_back(Shape(DrawItem::Kind::Polygon, FilledPart(*image, quad), color));
            } else {
                const engine::Sprite& sprite = image->GetSpriteAsset();
                // The quad is copied here because the label may still need it; the label goes in
                // second so that it lies on top.
                AddSpriteLook(LookOf(sprite), quad, Multiply(color, sprite.color), list.items);
                if (!sprite.label.empty()) AddSpriteLabel(sprite, std::move(quad), color.a, list.items);
            }
        } else {
            list.items.push_back(Shape(DrawItem::Kind::Polygon, std::move(quad), color));
        }
        engine::Rect clip;
        if (g->ScreenClip(clip)) {
            for (size_t i = first; i < list.items.size(); ++i) {
                list.items[i].clipped = true;
                // The engine's clip rectangle starts at its bottom edge, a window rectangle at its
                // top: in a 1920 pixel window, y 100 with height 300 gives a top of 1520.
                list.items[i].clip = {clip.x, height - (clip.y + clip.height), clip.width, clip.height};
            }
        }
    }
}

// A 64-bit mix of whole values (not bytes): the digest runs every frame.
struct Mixer {
    // The running state. Each value is mixed into what came before, so the order of the calls
    // affects the result.
    uint64_t h = 0x9E3779B97F4A7C15ull;
    void Int(int64_t v) {
        h ^= static_cast<uint64_t>(v) + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
        h *= 0xFF51AFD7ED558CCDull;
    }
    // Sub-pixel jitter below a quarter pixel does not change the picture.
    void Pixel(float v) { Int(static_cast<int64_t>(v * 4 + (v < 0 ? -0.5f : 0.5f))); }
    // Channels are clamped and rounded to 8 bits, then packed into one value, so differences too
    // small for an 8-bit channel mostly leave the digest alone.
    void Colour(Color c) {
        auto ch = [](float v) { return static_cast<int64_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); };
        Int(ch(c.r) | ch(c.g) << 8 | ch(c.b) << 16 | ch(c.a) << 24);
    }
    // std::hash promises equal results only within one run of the program, so digests are for
    // comparing, not for storing.
    void Text(const std::string& text) { Int(static_cast<int64_t>(std::hash<std::string>{}(text))); }
};

}  // namespace

// Mixes in every field that affects the picture; a new field of DrawItem has to be added here too,
// or changes to it would go unnoticed and Window::Present would skip the redraw.
uint64_t DrawList::Digest() const {
    Mixer f;
    f.Colour(background);
    // Counts go in before their contents, so points cannot pass from one item to the next and
    // still produce the same sequence of values.
    f.Int(static_cast<int64_t>(items.size()));
    for (const DrawItem& item : items) {
        f.Int(static_cast<int>(item.kind));
        f.Int(static_cast<int64_t>(item.points.size()));
        for (const auto& p : item.points) f.Pixel(p.x), f.Pixel(p.y);
        f.Colour(item.color);
        if (!item.text.empty()) f.Text(item.text);
        f.Pixel(item.fontPixels);
        // Packs the flags into the low four bits below the alignment: alignment 4 with bold and
        // wrap gives 64 + 8 + 1 = 73.
        f.Int(item.alignment * 16 + item.bold * 8 + item.italic * 4 + item.bestFit * 2 + item.wrap);
        f.Int(item.clipped);
        // The rectangle counts only while clipping is on, since it has no effect otherwise.
        if (item.clipped)
            f.Pixel(item.clip.x), f.Pixel(item.clip.y), f.Pixel(item.clip.width), f.Pixel(item.clip.height);
    }
    return f.h;
}

// The world pass must run first, because list order is drawing order. The height also serves to
// flip y, so it has to match the screen height the engine works with, as Window::UpdateSize
// arranges.
DrawList BuildDrawList(int widthPixels, int heightPixels) {
    DrawList list;
    AddWorld(list, static_cast<float>(widthPixels), static_cast<float>(heightPixels));
    AddCanvases(list, static_cast<float>(heightPixels));
    return list;
}

}  // namespace quorlin::host
