#pragma once
#include <vector>

#include "engine/Vector2.h"

namespace engine {

class GameObject;
class Graphic;

struct RaycastResult {
    GameObject* gameObject = nullptr;  // the element hit (read its tag or name)
    Graphic* graphic = nullptr;
    int sortingLayerRank = 0;
    int sortingOrder = 0;
    int depth = 0;  // drawing order inside its canvas; higher is on top
};

// The interface's event system: the pointer ray cast over every canvas and
// the dispatch of pointer events to the handlers (PointerHandlers.h). It
// runs in the Input phase, right after the frame's input becomes visible,
// for each pointer button that changed or moved.
class EventSystem {
public:
    // Every element under a screen point, topmost first: by sorting layer,
    // then sorting order, then drawing order.
    static std::vector<RaycastResult> RaycastAll(Vector2 screen);
    // The topmost element under the point; false when there is none.
    static bool Raycast(Vector2 screen, RaycastResult& result);
    // Whether any element is under the primary pointer's position.
    static bool IsPointerOverGameObject();

    // The selected element (an input field while it is edited); null for none.
    static GameObject* GetCurrentSelected();
    static void SetSelected(GameObject* object);

    // Pixels a held pointer must move before a drag begins.
    static float GetDragThreshold();
    static void SetDragThreshold(float pixels);

    // Switches the pointer dispatch off and on (a test of the ray cast alone,
    // a host that feeds its own events). On by default.
    static void SetDispatchEnabled(bool enabled);

    // Makes sure the system listens to the input (canvases call it when they wake).
    static void Ensure();
};

}  // namespace engine
