#pragma once
#include "engine/Event.h"
#include "engine/Vector2.h"

namespace engine {

// The device screen in pixels. Screen coordinates have their origin at the
// bottom-left corner and y upwards (a host whose window counts y downwards
// flips it when it feeds the pointer). A phone in portrait by default:
// 1080 x 1920.
class Screen {
public:
    static int Width();
    static int Height();
    static Vector2 Size();
    // Set by the host from its window, or by a test. Sizes below 1 are
    // logged and ignored.
    static void SetResolution(int width, int height);
    static Sink<> ResolutionChanged();
};

}  // namespace engine
