#pragma once
#include "engine/ChangeCounter.h"
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Ray.h"
#include "engine/Vector3.h"

namespace engine {

// An orthographic camera: it looks along its object's forward axis (+z with
// no rotation) and sees 2 x orthographicSize world units from bottom to top,
// as wide as the screen's aspect makes it. It fills the whole screen.
//
// Point conversions: viewport points run 0..1 across the view; screen points
// are pixels (see Screen); the z of a converted point is the distance along
// the camera's forward axis.
class Camera : public Component {
public:
    // The first enabled camera, in creation order, on an active object tagged
    // "MainCamera"; null when there is none.
    static Camera* Main();
    static std::vector<Camera*> AllCameras();

    float GetOrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size);
    float GetNearClipPlane() const { return _near; }
    void SetNearClipPlane(float d) { ChangeCounter::Assign(_near, d); }
    float GetFarClipPlane() const { return _far; }
    void SetFarClipPlane(float d) { ChangeCounter::Assign(_far, d); }
    Color GetBackgroundColor() const { return _background; }
    void SetBackgroundColor(Color c) { ChangeCounter::Assign(_background, c); }
    float GetDepth() const { return _depth; }  // drawing order between cameras
    void SetDepth(float d) { ChangeCounter::Assign(_depth, d); }
    float Aspect() const;  // width / height of the screen

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    // The ray from the near plane through a screen point along the view.
    Ray ScreenPointToRay(Vector2 screen) const;
    Ray ViewportPointToRay(Vector2 viewport) const;

    void Deserialize(const nlohmann::json& data) override;
    void Serialize(nlohmann::json& out) const override;
    std::string Describe() const override;

private:
    float _orthographicSize = 5;
    float _near = 0.3f;
    float _far = 1000;
    float _depth = 0;
    Color _background{0.19f, 0.3f, 0.47f, 1};
};

}  // namespace engine
