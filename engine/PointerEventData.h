#pragma once
#include "engine/Input.h"
#include "engine/Vector2.h"

namespace engine {

class GameObject;

// One pointer's event as the UI handlers receive it. Pointer ids follow the
// desktop mouse: -1 for the primary button, -2 the secondary, -3 the middle.
struct PointerEventData {
    int pointerId = -1;
    PointerButton button = PointerButton::Primary;
    Vector2 position;       // screen pixels
    Vector2 pressPosition;  // where the press began
    Vector2 delta;          // movement since the last frame
    bool dragging = false;
    GameObject* pointerEnter = nullptr;  // the element under the pointer
    GameObject* pointerPress = nullptr;  // the element that took the press
};

}  // namespace engine
