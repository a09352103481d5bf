/*
 * Places root canvases for the current screen and camera, works out which sorting and camera apply
 * to nested ones, and lists graphics in drawing order. Nested canvases look upwards for what they
 * don't decide themselves: sorting comes from the nearest overriding canvas or the root, the
 * camera from the root alone. Refresh writes the root's transform, and setters, lifecycle hooks
 * and the draw walk all lead to it. The draw walk then sorts whole groups of graphics by key and
 * joins them into one list.
 */
#include "engine/Canvas.h"

#include <fmt/format.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/Camera.h"
#include "engine/ChangeCounter.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/SortingLayer.h"
#include "engine/TemplateFields.h"

namespace engine {
namespace {

// The nearest enabled canvas strictly above an object.
Canvas* CanvasAbove(const GameObject* go) {
    // Starts at the parent, so a canvas never finds itself or another canvas on its own object.
    for (Transform* t = go->GetTransform()->GetParent(); t; t = t->GetParent())
        for (Canvas* c : t->GetGameObject()->GetComponents<Canvas>())
            if (c->IsEnabled()) return c;
    return nullptr;
}

constexpr std::array<const char*, 3> kModes = {"ScreenSpaceOverlay", "ScreenSpaceCamera", "WorldSpace"};
const char* ModeName(RenderMode m) { return TemplateFields::EnumName(m, kModes); }

}  // namespace

// The smaller key draws first and ends up underneath. Fields count strictly in turn, so order 100
// on a lower layer still draws below order 0 on a higher one. The distance test is reversed
// because the farther canvas has to come first.
bool Canvas::SortKey::operator<(const SortKey& o) const {
    if (overlay != o.overlay) return overlay < o.overlay;
    if (layerRank != o.layerRank) return layerRank < o.layerRank;
    if (order != o.order) return order < o.order;
    return distance > o.distance;
}

void Canvas::SetRenderMode(RenderMode mode) {
    ChangeCounter::Assign(_renderMode, mode);
    Refresh();
}

void Canvas::SetWorldCamera(Camera* camera) {
    _camera = Tracked<Camera>(camera);
    // An explicit camera, even null, ends the template's request for the main camera. After a
    // null, a camera-space canvas acts as overlay, while a world-space one still uses the main
    // camera.
    _useMainCamera = false;
    // The handle is not set through ChangeCounter::Assign, so the change has to be reported by
    // hand.
    ChangeCounter::VisibleChanged();
    Refresh();
}

void Canvas::SetPlaneDistance(float distance) {
    ChangeCounter::Assign(_planeDistance, distance);
    Refresh();
}

void Canvas::SetSortingLayerName(const std::string& name) {
    ChangeCounter::Assign(_sortingLayer,
                          SortingLayer::Exists(name) ? name : SortingLayer::IdToName(SortingLayer::NameToId(name)));
}

bool Canvas::IsRootCanvas() const { return GetGameObject() && CanvasAbove(GetGameObject()) == nullptr; }

Canvas* Canvas::GetRootCanvas() const {
    const Canvas* c = this;
    while (Canvas* above = CanvasAbove(c->GetGameObject())) c = above;
    return const_cast<Canvas*>(c);
}

// Climbs one canvas at a time until one overrides sorting or has none above it.
// EffectiveSortingOrder follows the same path, so layer and order come from the same canvas; keep
// the two in step.
std::string Canvas::EffectiveSortingLayerName() const {
    if (_overrideSorting) return _sortingLayer;
    Canvas* above = CanvasAbove(GetGameObject());
    return above ? above->EffectiveSortingLayerName() : _sortingLayer;
}

int Canvas::EffectiveSortingOrder() const {
    if (_overrideSorting) return _sortingOrder;
    Canvas* above = CanvasAbove(GetGameObject());
    return above ? above->EffectiveSortingOrder() : _sortingOrder;
}

Camera* Canvas::EffectiveCamera() const {
    // Only the root's mode and camera count; those set on a nested canvas are ignored here.
    const Canvas* root = GetRootCanvas();
    if (root->_renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
    if (Camera* cam = root->_camera.Get(); cam && cam->IsActiveAndEnabled()) return cam;
    // A world-space canvas is seen by the main camera; a camera-space one
    // without its camera falls back to overlay, as the phone engine does.
    if (root->_renderMode == RenderMode::WorldSpace || root->_useMainCamera) return Camera::Main();
    return nullptr;
}

// The smaller ratio wins so that the reference area fits on both axes. A 1080 x 2400 screen gives
// min(1, 1.25) = 1 and a canvas of 1080 x 2400 units; 2160 x 1920 gives min(2, 1) = 1 and 2160 x
// 1920 units.
float Canvas::ScaleFactor() const {
    const Vector2 screen = Screen::Size();
    return std::min(screen.x / RectTransform::ReferenceResolution.x, screen.y / RectTransform::ReferenceResolution.y);
}

void Canvas::Refresh() {
    if (!GetGameObject() || !IsRootCanvas() || _renderMode == RenderMode::WorldSpace) return;
    RectTransform* rt = GetGameObject()->GetRectTransform();
    if (!rt) return;
    const Vector2 screen = Screen::Size();
    const float scale = ScaleFactor();
    const Vector2 size = screen / scale;
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta(size);
    Transform* parent = rt->GetParent();
    const Vector3 parentScale = parent ? parent->GetLossyScale() : Vector3::One();
    // Turns a wanted world scale into a local one by dividing out the parent's: 2 under a parent
    // scaled by 4 becomes 0.5. A parent axis of 0 counts as 1 to avoid dividing by zero.
    auto local = [&](float world) {
        return Vector3{world / (parentScale.x != 0 ? parentScale.x : 1),
                       world / (parentScale.y != 0 ? parentScale.y : 1),
                       world / (parentScale.z != 0 ? parentScale.z : 1)};
    };
    Camera* cam = EffectiveCamera();
    if (!cam) {
        // With the pivot in the middle, putting the canvas at the screen's centre makes world x
        // and y equal to screen pixels. WorldToScreen and ScreenToWorldOnPlane rely on this when
        // there is no camera.
        rt->SetEulerAngles({0, 0, 0});
        rt->SetLocalScale(local(scale));
        rt->SetPosition({screen.x / 2, screen.y / 2, 0});
        return;
    }
    const Transform* ct = cam->GetTransform();
    rt->SetEulerAngles(ct->GetEulerAngles());
    // World units per canvas unit: orthographic size 5 sees 10 units, so a canvas 1920 high is
    // scaled by 10 / 1920, about 0.0052. The width then fits too, because size has the screen's
    // aspect.
    rt->SetLocalScale(local(2 * cam->GetOrthographicSize() / size.y));
    rt->SetPosition(ct->GetPosition() + ct->Forward() * _planeDistance);
}

void Canvas::RefreshAll() {
    for (Canvas* c : GameObject::FindObjectsOfType<Canvas>()) c->Refresh();
}

bool Canvas::ScreenToWorldOnPlane(Vector2 screen, const RectTransform& rect, Vector3& world) const {
    Camera* cam = EffectiveCamera();
    // Without a camera, world x and y are pixels, so the ray goes straight along z through the
    // screen point.
    Ray ray = cam ? cam->ScreenPointToRay(screen) : Ray({screen.x, screen.y, -1}, {0, 0, 1});
    const Vector3 normal = rect.Forward();
    const float denom = Vector3::Dot(ray.direction, normal);
    if (std::abs(denom) < 1e-9f) return false;
    // Solves for the ray parameter at which the offset from the rect's position has no part along
    // the normal. A negative t is accepted, so the plane may lie behind the ray's origin.
    const float t = Vector3::Dot(rect.GetPosition() - ray.origin, normal) / denom;
    world = ray.GetPoint(t);
    return true;
}

Vector2 Canvas::WorldToScreen(Vector3 world) const {
    if (Camera* cam = EffectiveCamera()) return cam->WorldToScreenPoint(world).XY();
    return world.XY();
}

Canvas* Canvas::FindFor(const Component& component) {
    // Unlike CanvasAbove, this begins at the component's own object.
    for (Transform* t = component.GetTransform(); t; t = t->GetParent())
        for (Canvas* c : t->GetGameObject()->GetComponents<Canvas>())
            if (c->IsEnabled()) return c;
    return nullptr;
}

Canvas::SortKey Canvas::GetSortKey() const {
    const Canvas* root = GetRootCanvas();
    SortKey key;
    Camera* cam = EffectiveCamera();
    key.overlay = cam ? 0 : 1;
    key.layerRank = SortingLayer::Rank(EffectiveSortingLayerName());
    key.order = EffectiveSortingOrder();
    if (cam) {
        // Canvases under a camera-space root all share the root's plane distance, so nesting does
        // not change this part of the key. In world space the depth of this canvas along the
        // camera's view is used.
        key.distance = root->_renderMode == RenderMode::ScreenSpaceCamera
                           ? root->_planeDistance
                           : Vector3::Dot(GetTransform()->GetPosition() - cam->GetTransform()->GetPosition(),
                                          cam->GetTransform()->Forward());
    }
    return key;
}

namespace {
// Graphics that are sorted as one block. The sequence is the group's place in collection order and
// settles equal keys.
struct DrawGroup {
    Canvas::SortKey key;
    size_t sequence = 0;
    std::vector<Graphic*> items;
};

// Walks depth first and adds an object's graphics before its children's, so children draw over
// their parents. An inactive or dying object cuts off its whole subtree. The root's group is made
// by the caller, hence the isRoot flag.
void CollectGroup(GameObject* go, size_t group, std::vector<DrawGroup>& groups, bool isRoot) {
    if (!go->ActiveSelf() || go->IsBeingDestroyed()) return;
    // A nested canvas that overrides sorting starts a group of its own,
    // including the graphics on its own object.
    if (!isRoot) {
        for (Canvas* c : go->GetComponents<Canvas>()) {
            if (c->IsEnabled() && c->GetOverrideSorting()) {
                // Groups are named by index because push_back may move the vector's elements. The
                // index is passed by value, so siblings visited after this subtree still go to the
                // parent's group.
                groups.push_back({c->GetSortKey(), groups.size(), {}});
                group = groups.size() - 1;
                break;
            }
        }
    }
    for (Graphic* g : go->GetComponents<Graphic>())
        if (g->IsActiveAndEnabled() && g->GetRectTransform()) groups[group].items.push_back(g);
    const std::vector<Transform*> kids = go->GetTransform()->Children();
    for (Transform* k : kids) CollectGroup(k->GetGameObject(), group, groups, false);
}
}  // namespace

std::vector<Graphic*> Canvas::GraphicsInDrawOrder() {
    // Placement is brought up to date first, so the list goes with transforms that match the
    // current screen and camera.
    RefreshAll();
    std::vector<DrawGroup> groups;
    for (Canvas* c : GameObject::FindObjectsOfType<Canvas>()) {
        // Nested canvases are reached from their root; starting from them too would list their
        // graphics twice.
        if (!c->IsRootCanvas()) continue;
        groups.push_back({c->GetSortKey(), groups.size(), {}});
        CollectGroup(c->GetGameObject(), groups.size() - 1, groups, true);
    }
    // Groups from all roots are sorted together, so an overriding nested canvas can leave its
    // root's place. On one layer and with the same overlay value, root A at order 0 holding a
    // nested canvas at 5, and root B at 3, draw as A, B, nested.
    std::stable_sort(groups.begin(), groups.end(), [](const DrawGroup& a, const DrawGroup& b) {
        if (a.key < b.key) return true;
        if (b.key < a.key) return false;
        return a.sequence < b.sequence;
    });
    std::vector<Graphic*> out;
    for (auto& g : groups) out.insert(out.end(), g.items.begin(), g.items.end());
    return out;
}

void Canvas::Awake() {
    EventSystem::Ensure();
    // A resolution change places the canvas at once instead of waiting for LateUpdate.
    _resolution = Screen::ResolutionChanged().Subscribe([this] { Refresh(); });
}

void Canvas::OnEnable() { Refresh(); }
void Canvas::LateUpdate() {
    // An empty _refreshedAt equals no count, so the first call always refreshes.
    if (_refreshedAt == ChangeCounter::Visible()) return;
    Refresh();
    // The count is read again after Refresh, so that changes made by the refresh itself don't
    // cause another one next frame.
    _refreshedAt = ChangeCounter::Visible();
}
void Canvas::OnTransformParentChanged() { Refresh(); }

void Canvas::Deserialize(const nlohmann::json& data) {
    _renderMode = TemplateFields::Enum(data, "renderMode", _renderMode, kModes, "Canvas");
    // Templates cannot point at a scene's camera; "MainCamera" asks for
    // whichever main camera the scene has.
    _useMainCamera =
        TemplateFields::String(data, "camera", _useMainCamera ? "MainCamera" : "", "Canvas") == "MainCamera";
    _planeDistance = TemplateFields::Float(data, "planeDistance", _planeDistance, "Canvas");
    SetSortingLayerName(TemplateFields::String(data, "sortingLayer", _sortingLayer, "Canvas"));
    _sortingOrder = TemplateFields::Int(data, "sortingOrder", _sortingOrder, "Canvas");
    _overrideSorting = TemplateFields::Bool(data, "overrideSorting", _overrideSorting, "Canvas");
    _overridePixelPerfect = TemplateFields::Bool(data, "overridePixelPerfect", _overridePixelPerfect, "Canvas");
    _pixelPerfect = TemplateFields::Bool(data, "pixelPerfect", _pixelPerfect, "Canvas");
}

void Canvas::Serialize(nlohmann::json& out) const {
    out["renderMode"] = ModeName(_renderMode);
    // Only the request for the main camera is written; a camera given to SetWorldCamera does not
    // appear in the output.
    if (_useMainCamera) out["camera"] = "MainCamera";
    out["planeDistance"] = _planeDistance;
    out["sortingLayer"] = _sortingLayer;
    out["sortingOrder"] = _sortingOrder;
    out["overrideSorting"] = _overrideSorting;
    out["overridePixelPerfect"] = _overridePixelPerfect;
    out["pixelPerfect"] = _pixelPerfect;
}

std::string Canvas::Describe() const {
    return fmt::format("canvas {} layer \"{}\" order {}{}", ModeName(_renderMode), EffectiveSortingLayerName(),
                       EffectiveSortingOrder(), _overrideSorting ? " (override)" : "");
}

}  // namespace engine
