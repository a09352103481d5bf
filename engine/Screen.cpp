/*
 * Keeps the one current screen size in shared static state and tells listeners when it changes. A
 * size below 1 or equal to the current one returns before anything is stored, so no event follows.
 * Both sides are written before the event, so a handler that asks for the size gets the new one.
 */
#include "engine/Screen.h"

#include <string>

#include "engine/ChangeCounter.h"
#include "engine/Log.h"
#include "engine/Statics.h"

namespace engine {
namespace {
struct State {
    int width = 1080;
    int height = 1920;
    Event<> changed;
};
State& S() { return StaticState<State>::Get(); }
}  // namespace

int Screen::Width() { return S().width; }
int Screen::Height() { return S().height; }
Vector2 Screen::Size() { return {static_cast<float>(S().width), static_cast<float>(S().height)}; }

void Screen::SetResolution(int width, int height) {
    if (width < 1 || height < 1) {
        Log::Error("Screen::SetResolution: " + std::to_string(width) + " x " + std::to_string(height) +
                   " is not a screen size");
        return;
    }
    if (S().width == width && S().height == height) return;
    S().width = width;
    S().height = height;
    ChangeCounter::VisibleChanged();
    S().changed.Invoke();
}

Sink<> Screen::ResolutionChanged() { return S().changed; }

}  // namespace engine
