#pragma once
#include <string>

#include "engine/Event.h"
#include "engine/Vector2.h"

namespace engine {

// Keys by code: printable keys are their lower-case ASCII code.
enum class KeyCode : int {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,  // the phone's back button
    Space = 32,
    Alpha0 = 48,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    A = 97,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Delete = 127,
    UpArrow = 273,
    DownArrow,
    RightArrow,
    LeftArrow,
    F1 = 282,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
};

// Pointer buttons; the primary one is the finger or the left mouse button.
enum class PointerButton { Primary = 0, Secondary = 1, Middle = 2 };

// The player's input as the frame sees it. The host (or a test) feeds events
// at any time; they become visible in the next Input phase and stay the same
// for the whole frame. A press and a release fed between two frames are seen
// in two frames, so a quick tap is never lost.
class Input {
public:
    // Feeding.
    static void FeedPointerMove(Vector2 screenPosition);
    static void FeedPointerDown(Vector2 screenPosition, PointerButton button = PointerButton::Primary);
    static void FeedPointerUp(Vector2 screenPosition, PointerButton button = PointerButton::Primary);
    static void FeedKeyDown(KeyCode key);
    static void FeedKeyUp(KeyCode key);
    // Typed text (UTF-8) for input fields.
    static void FeedText(const std::string& text);
    // Forgets every held button and key (focus lost).
    static void Reset();

    // Reading.
    static Vector2 PointerPosition();
    static Vector2 PointerDelta();                                              // movement since the last frame
    static bool GetPointerDown(PointerButton button = PointerButton::Primary);  // pressed in this frame
    static bool GetPointer(PointerButton button = PointerButton::Primary);      // held
    static bool GetPointerUp(PointerButton button = PointerButton::Primary);    // released in this frame
    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static const std::string& InputString();  // text typed in this frame
    static bool AnyKeyDown();

    // Raised in the Input phase after this frame's input became visible (the
    // UI event system runs there).
    static Sink<> Updated();
};

}  // namespace engine
