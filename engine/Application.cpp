/*
 * Runs a frame as a fixed sequence of phase events and passes the host's focus, pause, low-memory
 * and quit signals on to subscribers. All the static methods share one state object. Tick begins
 * the clock's frame before the first phase, so handlers read the new frame's time. Focus, pause
 * and quit raise their events only on a change, after the new value is stored, so a handler that
 * asks back sees it.
 */
#include "engine/Application.h"

#include <array>
#include <string>

#include "engine/AudioPlayback.h"
#include "engine/Clock.h"
#include "engine/MainThreadDispatcher.h"
#include "engine/Statics.h"

namespace engine {
namespace {
struct State {
    // One event per phase, indexed by the enum's value; FramePhase::Count sizes the array and must
    // therefore stay last.
    std::array<Event<>, static_cast<size_t>(FramePhase::Count)> phases;
    Event<bool> focus;
    Event<bool> pause;
    Event<> lowMemory;
    Event<> quit;
    bool hasFocus = true;
    bool quitRequested = false;
    bool inFrame = false;
    std::string platform = "Desktop";
};
State& S() { return StaticState<State>::Get(); }
}  // namespace

void Application::Tick(double deltaSeconds) {
    Clock::BeginFrame(deltaSeconds);
    S().inFrame = true;
    for (size_t i = 0; i < static_cast<size_t>(FramePhase::Count); ++i) {
        // The dispatcher's queue is fed from other threads and so has no
        // subscriber of its own to create on first use.
        if (static_cast<FramePhase>(i) == FramePhase::Dispatcher) MainThreadDispatcher::Drain();
        S().phases[i].Invoke();
    }
    S().inFrame = false;
}

bool Application::InFrame() { return StaticState<State>::Exists() && S().inFrame; }

Sink<> Application::Phase(FramePhase phase) { return S().phases[static_cast<size_t>(phase)]; }

void Application::SetFocus(bool hasFocus) {
    if (S().hasFocus == hasFocus) return;
    S().hasFocus = hasFocus;
    S().focus.Invoke(hasFocus);
}

void Application::SetPaused(bool paused) {
    if (Clock::Paused() == paused) return;
    Clock::SetPaused(paused);
    // A paused application is silent, as on a phone; the sources resume
    // where they were.
    AudioPlayback::SetDevicePaused(paused);
    // Raised last, so handlers find the clock and the sound output already switched.
    S().pause.Invoke(paused);
}

void Application::RaiseLowMemory() { S().lowMemory.Invoke(); }
bool Application::HasFocus() { return S().hasFocus; }
Sink<bool> Application::OnFocusChanged() { return S().focus; }
Sink<bool> Application::OnPauseChanged() { return S().pause; }
Sink<> Application::OnLowMemory() { return S().lowMemory; }

void Application::Quit() {
    if (S().quitRequested) return;
    // Set before the event, so a quit handler that calls Quit again returns at once.
    S().quitRequested = true;
    S().quit.Invoke();
}
bool Application::QuitRequested() { return S().quitRequested; }
Sink<> Application::OnQuitRequested() { return S().quit; }

bool Application::IsDevelopmentBuild() {
#if defined(QUORLIN_DEVELOPMENT_BUILD) && QUORLIN_DEVELOPMENT_BUILD
    return true;
#else
    return false;
#endif
}

// The pointer leads into the stored string: a later SetPlatform can invalidate it.
const char* Application::Platform() { return S().platform.c_str(); }
void Application::SetPlatform(const char* name) { S().platform = name ? name : ""; }

}  // namespace engine
