#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/ChangeCounter.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace engine {

class Camera;
class Graphic;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

// The root of a piece of user interface. A root canvas (one with no enabled
// canvas above it) lays out in the 1080 x 1920 reference space, grown on one
// axis to the screen's aspect so the reference area always fits, and places
// itself:
//   ScreenSpaceCamera: facing its camera at planeDistance in front of it,
//     scaled to cover the camera's view (without a camera it acts as overlay);
//   ScreenSpaceOverlay: over everything, its world space being screen pixels;
//   WorldSpace: where its transform puts it.
// Canvases draw and take pointer hits by sorting layer, then sorting order. A
// nested canvas takes its parent's sorting unless it overrides it.
// Pointer hits need a GraphicRaycaster on the graphic's canvas.
class Canvas : public Component {
public:
    RenderMode GetRenderMode() const { return _renderMode; }
    void SetRenderMode(RenderMode mode);
    Camera* GetWorldCamera() const { return _camera.Get(); }
    void SetWorldCamera(Camera* camera);
    float GetPlaneDistance() const { return _planeDistance; }
    void SetPlaneDistance(float distance);
    const std::string& GetSortingLayerName() const { return _sortingLayer; }
    void SetSortingLayerName(const std::string& name);  // unknown names are logged and kept as "Default"
    int GetSortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { ChangeCounter::Assign(_sortingOrder, order); }
    bool GetOverrideSorting() const { return _overrideSorting; }
    void SetOverrideSorting(bool value) { ChangeCounter::Assign(_overrideSorting, value); }
    bool GetOverridePixelPerfect() const { return _overridePixelPerfect; }
    void SetOverridePixelPerfect(bool value) { ChangeCounter::Assign(_overridePixelPerfect, value); }
    bool GetPixelPerfect() const { return _pixelPerfect; }
    void SetPixelPerfect(bool value) { ChangeCounter::Assign(_pixelPerfect, value); }

    bool IsRootCanvas() const;
    Canvas* GetRootCanvas() const;
    // The sorting that applies: its own when root or overriding, else its parent canvas's.
    std::string EffectiveSortingLayerName() const;
    int EffectiveSortingOrder() const;
    // The camera that shows this canvas (null for overlay canvases).
    Camera* EffectiveCamera() const;
    // Screen pixels per canvas unit.
    float ScaleFactor() const;

    // Places the root canvas for the current screen and camera. Runs on
    // enable, every frame and before every pointer ray cast and draw walk.
    void Refresh();
    static void RefreshAll();

    // Where a screen point meets the plane of a rect transform under this
    // canvas, in world space; false when the view runs parallel to it.
    bool ScreenToWorldOnPlane(Vector2 screen, const RectTransform& rect, Vector3& world) const;
    // The screen point of a world point under this canvas.
    Vector2 WorldToScreen(Vector3 world) const;

    // The nearest enabled canvas at or above a transform; null when none.
    static Canvas* FindFor(const Component& component);
    // Every visible graphic of every active root canvas, bottom first (the
    // order in which they are drawn).
    static std::vector<Graphic*> GraphicsInDrawOrder();
    // The drawing key of a canvas's group: (sorting layer rank, order).
    struct SortKey {
        int overlay = 0;  // overlay canvases draw over camera and world ones
        int layerRank = 0;
        int order = 0;
        float distance = 0;  // a farther camera canvas draws first
        bool operator<(const SortKey& o) const;
    };
    SortKey GetSortKey() const;

    void Deserialize(const nlohmann::json& data) override;
    void Serialize(nlohmann::json& out) const override;
    std::string Describe() const override;

protected:
    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;
    void OnTransformParentChanged() override;

private:
    RenderMode _renderMode = RenderMode::ScreenSpaceCamera;
    Tracked<Camera> _camera;
    bool _useMainCamera = false;  // a template asks for the main camera by name
    float _planeDistance = 100;
    std::string _sortingLayer = "Default";
    int _sortingOrder = 0;
    bool _overrideSorting = false;
    bool _overridePixelPerfect = false;
    bool _pixelPerfect = false;
    Event<>::Handle _resolution;
    // The visible change count after the last frame's refresh: a refresh
    // reads only what that count covers (the screen, the camera, the parents
    // and this canvas's settings), so while it stands still the canvas is
    // already where a refresh would put it.
    std::optional<uint64_t> _refreshedAt;
};

}  // namespace engine
