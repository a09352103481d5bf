/*
 * Maps points between world, viewport and screen space for an orthographic view, and finds the
 * main camera through a cached look-up. Screen conversions go by way of viewport space, so the
 * world mapping lives in one pair of inverse functions that must change together. Rays are built
 * from the same conversions.
 */
#include "engine/Camera.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/ChangeCounter.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/Statics.h"
#include "engine/TemplateFields.h"
#include "engine/Transform.h"

namespace engine {
namespace {

// The main camera as last looked up, and the hierarchy count it was found
// at: only objects and components coming, going, changing activity or tags
// can make another camera the main one. The draw list asks for it for every
// corner of every image seen through the main camera, and a look-up walks
// every component.
struct State {
    // Tells "never looked up" from "looked up and found nothing", which both leave main empty.
    bool known = false;
    uint64_t hierarchy = 0;
    Tracked<Camera> main;
};
State& S() { return StaticState<State>::Get(); }

}  // namespace

Camera* Camera::Main() {
    State& s = S();
    // A camera found before that has died since is looked for again too.
    const bool died = s.main.InstanceId() != 0 && !s.main;
    // Finding no camera is cached too: main is then empty rather than dead, so the search is not
    // repeated until the hierarchy count moves.
    if (s.known && !died && s.hierarchy == ChangeCounter::Hierarchy()) return s.main.Get();
    s.main = nullptr;
    for (Camera* c : GameObject::FindObjectsOfType<Camera>()) {
        if (c->CompareTag("MainCamera")) {
            s.main = c;
            break;
        }
    }
    s.known = true;
    s.hierarchy = ChangeCounter::Hierarchy();
    return s.main.Get();
}

std::vector<Camera*> Camera::AllCameras() { return GameObject::FindObjectsOfType<Camera>(); }

void Camera::SetOrthographicSize(float size) {
    // Written as a negated test so that NaN is refused as well. A size of 0 would make the
    // world-to-viewport conversion divide by zero.
    if (!(size > 0)) {
        Log::Error("Camera: orthographic size must be above 0");
        return;
    }
    ChangeCounter::Assign(_orthographicSize, size);
}

float Camera::Aspect() const { return static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height()); }

// With size 5 and aspect 0.5 the view is 10 high and 5 wide, so a point 1 unit right of and 1 unit
// above the camera gives x = 1/5 + 0.5 = 0.7 and y = 0.6.
Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Transform* t = GetTransform();
    const Vector3 d = world - t->GetPosition();
    const float height = 2 * _orthographicSize;
    const float width = height * Aspect();
    return {Vector3::Dot(d, t->Right()) / width + 0.5f, Vector3::Dot(d, t->Up()) / height + 0.5f,
            Vector3::Dot(d, t->Forward())};
}

// The inverse of WorldToViewportPoint: x = 0.7 in a view 5 wide goes back to 1 unit right. The
// depth v.z counts from the camera's position, not from the near plane.
Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    const Transform* t = GetTransform();
    const float height = 2 * _orthographicSize;
    const float width = height * Aspect();
    return t->GetPosition() + t->Right() * ((v.x - 0.5f) * width) + t->Up() * ((v.y - 0.5f) * height) +
           t->Forward() * v.z;
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    return {s.x / static_cast<float>(Screen::Width()), s.y / static_cast<float>(Screen::Height()), s.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
    return {v.x * static_cast<float>(Screen::Width()), v.y * static_cast<float>(Screen::Height()), v.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Ray Camera::ScreenPointToRay(Vector2 screen) const {
    // The view is orthographic, so the rays are all parallel to forward and differ only in origin.
    // Distances along them count from the near plane: a point at depth 10 with near 0.3 is 9.7
    // along the ray.
    return Ray(ScreenToWorldPoint({screen.x, screen.y, _near}), GetTransform()->Forward());
}

Ray Camera::ViewportPointToRay(Vector2 viewport) const {
    return Ray(ViewportToWorldPoint({viewport.x, viewport.y, _near}), GetTransform()->Forward());
}

void Camera::Deserialize(const nlohmann::json& data) {
    // Goes through the setter, so a template size of 0 or less is logged and the earlier size
    // stays.
    SetOrthographicSize(TemplateFields::Float(data, "orthographicSize", _orthographicSize, "Camera"));
    _near = TemplateFields::Float(data, "near", _near, "Camera");
    _far = TemplateFields::Float(data, "far", _far, "Camera");
    _depth = TemplateFields::Float(data, "depth", _depth, "Camera");
    _background = TemplateFields::Colour(data, "backgroundColor", _background, "Camera");
}

void Camera::Serialize(nlohmann::json& out) const {
    out["orthographicSize"] = _orthographicSize;
    out["near"] = _near;
    out["far"] = _far;
    out["depth"] = _depth;
    out["backgroundColor"] = TemplateFields::Write(_background);
}

std::string Camera::Describe() const { return fmt::format("camera ortho {:.2f}", _orthographicSize); }

}  // namespace engine
