#pragma once
#include "engine/Event.h"

namespace engine {

// The steps of one frame, in the order Application::Tick runs them.
enum class FramePhase {
    Input = 0,   // the host's input for this frame becomes visible
    Update,      // per-frame updates of components, in creation order
    Routines,    // routines resumed across frames
    Tweens,      // tweens and delayed calls
    SecondTick,  // the one-second tick
    Dispatcher,  // actions posted from other threads
    LateUpdate,  // late updates of components
    EndOfFrame,  // deferred destruction and other end-of-frame work
    Count
};

class Application {
public:
    // Runs one frame of deltaSeconds (the host's measured frame time, or a
    // test's manual step).
    static void Tick(double deltaSeconds);
    static bool InFrame();

    // The subscribers of one step of the frame.
    static Sink<> Phase(FramePhase phase);

    // Platform signals. Focus and pause are raised by the host (window focus,
    // minimise) or a test; SetPaused also stops scaled time and holds the
    // sound output (AudioPlayback::SetDevicePaused).
    static void SetFocus(bool hasFocus);
    static void SetPaused(bool paused);
    static void RaiseLowMemory();
    static bool HasFocus();
    static Sink<bool> OnFocusChanged();
    static Sink<bool> OnPauseChanged();
    static Sink<> OnLowMemory();

    // A request to end the program; the host ends its loop after the frame.
    static void Quit();
    static bool QuitRequested();
    static Sink<> OnQuitRequested();

    // A development build (the dev preset) carries tools a release never
    // does, such as the cheat console.
    static bool IsDevelopmentBuild();

    // Facts of the platform the program asks for.
    static const char* Platform();  // "Android" on a phone; the desktop host reports "Desktop"
    static void SetPlatform(const char* name);
};

}  // namespace engine
