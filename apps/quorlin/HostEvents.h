#pragma once
#include <SDL.h>

namespace quorlin::host {

// Turns the window's SDL events into what the engine is told: the mouse is
// the touch pointer, keys are keys, window focus is the app's focus and
// minimising is the app's pause.
class HostEvents {
public:
    // What an event asks of the host itself.
    struct Requests {
        bool close = false;    // the window was closed
        bool resized = false;  // the drawable size changed
        bool redraw = false;   // the window's picture was lost or uncovered
    };

    // Window points to engine screen pixels: the drawable's pixels per
    // point, and its height (engine screens count y upwards).
    void SetPointMapping(float pixelsPerPoint, int heightPixels);
    void Apply(const SDL_Event& e, Requests& requests);
    bool Minimised() const { return _minimised; }

private:
    float _scale = 1;
    int _height = 1920;
    bool _minimised = false;
};

}  // namespace quorlin::host
