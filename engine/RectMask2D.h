#pragma once
#include "engine/Component.h"
#include "engine/Rect.h"
#include "engine/Vector2.h"

namespace engine {

// Clips the graphics below it to its own rectangle, for drawing and for
// pointer hits (the viewport of a scroll view).
class RectMask2D : public Component {
public:
    // The mask's rectangle on the screen (the bounds of its corners); false
    // when it is not inside a canvas.
    bool ScreenRect(Rect& out) const;
    bool ContainsScreenPoint(Vector2 screen) const;
};

}  // namespace engine
