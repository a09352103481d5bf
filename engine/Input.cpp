/*
 * Turns fed input events into a state that holds still for a frame. The Feed functions only append
 * to a queue; BeginFrame, run in the Input phase, drains it into the button, key, text and pointer
 * state that the reading functions return. All of it lives in one shared State. Queue order is
 * kept throughout, so an event that has to wait holds back everything fed after it.
 */
#include "engine/Input.h"

#include <array>
#include <deque>
#include <unordered_map>

#include "engine/Application.h"
#include "engine/Statics.h"

namespace engine {
namespace {
struct Fed {
    enum Kind { Move, Down, Up, KeyDown, KeyUp, Text } kind;
    Vector2 position;
    int code = 0;
    std::string text;
};

struct ButtonState {
    bool held = false, down = false, up = false;
};

struct State {
    std::deque<Fed> queue;
    Vector2 position, lastPosition, delta;
    std::array<ButtonState, 3> buttons;
    // An entry appears with a key's first event and stays until Reset, so a missing entry means
    // not held.
    std::unordered_map<int, ButtonState> keys;
    std::string typed;
    bool anyKeyDown = false;
    Event<> updated;
    Event<>::Handle phase;

    State() {
        // The handler captures this, so the State must stay at one address while it is subscribed.
        phase = Application::Phase(FramePhase::Input).Subscribe([this] { BeginFrame(); });
    }

    void BeginFrame() {
        for (auto& b : buttons) b.down = b.up = false;
        for (auto& [code, k] : keys) k.down = k.up = false;
        typed.clear();
        anyKeyDown = false;
        lastPosition = position;
        // Apply fed events in order, but a button or key changes at most once
        // per frame: the rest waits for the next frame.
        std::array<bool, 3> buttonChanged{};
        // Changes are tracked per key, so two different keys can go down in the same frame. Down,
        // up, down of one key takes three frames: press, release, press.
        std::unordered_map<int, bool> keyChanged;
        while (!queue.empty()) {
            Fed& f = queue.front();
            if (f.kind == Fed::Down || f.kind == Fed::Up) {
                auto& changed = buttonChanged[f.code];
                ButtonState& b = buttons[f.code];
                const bool press = f.kind == Fed::Down;
                // Covers a second press while held, and a release with no press before it, as
                // after Reset. Neither sets a down or up flag or uses up the button's one change.
                if (b.held == press) {  // no change: only the position counts
                    position = f.position;
                    queue.pop_front();
                    continue;
                }
                // The event stays at the front of the queue and is the first one handled next
                // frame.
                if (changed) break;
                changed = true;
                b.held = press;
                (press ? b.down : b.up) = true;
                position = f.position;
            } else if (f.kind == Fed::KeyDown || f.kind == Fed::KeyUp) {
                ButtonState& k = keys[f.code];
                const bool press = f.kind == Fed::KeyDown;
                // A repeated key-down for a held key falls through to the pop below and has no
                // effect.
                if (k.held != press) {
                    if (keyChanged[f.code]) break;
                    keyChanged[f.code] = true;
                    k.held = press;
                    (press ? k.down : k.up) = true;
                    if (press) anyKeyDown = true;
                }
            } else if (f.kind == Fed::Move) {
                position = f.position;
            } else {
                typed += f.text;
            }
            queue.pop_front();
        }
        // Net movement over the events applied in this frame: going 5 right and 5 back gives zero.
        delta = position - lastPosition;
        // Comes last so that listeners read the finished state. Events they feed wait for the next
        // frame, since the loop is done.
        updated.Invoke();
    }
};

State& S() { return StaticState<State>::Get(); }

// Keeps the index inside the three-element arrays, here and when BeginFrame uses the queued code.
// A value outside 0 to 2 counts as the primary button.
int Index(PointerButton b) {
    const int i = static_cast<int>(b);
    return (i >= 0 && i < 3) ? i : 0;
}
}  // namespace

void Input::FeedPointerMove(Vector2 p) { S().queue.push_back({Fed::Move, p, 0, {}}); }
void Input::FeedPointerDown(Vector2 p, PointerButton b) { S().queue.push_back({Fed::Down, p, Index(b), {}}); }
void Input::FeedPointerUp(Vector2 p, PointerButton b) { S().queue.push_back({Fed::Up, p, Index(b), {}}); }
void Input::FeedKeyDown(KeyCode k) { S().queue.push_back({Fed::KeyDown, {}, static_cast<int>(k), {}}); }
void Input::FeedKeyUp(KeyCode k) { S().queue.push_back({Fed::KeyUp, {}, static_cast<int>(k), {}}); }
void Input::FeedText(const std::string& text) { S().queue.push_back({Fed::Text, {}, 0, text}); }

// Held buttons and keys are dropped without an up flag, and events still queued are lost. The
// pointer position is kept.
void Input::Reset() {
    State& s = S();
    s.queue.clear();
    for (auto& b : s.buttons) b = {};
    s.keys.clear();
    s.typed.clear();
}

Vector2 Input::PointerPosition() { return S().position; }
Vector2 Input::PointerDelta() { return S().delta; }
bool Input::GetPointerDown(PointerButton b) { return S().buttons[Index(b)].down; }
bool Input::GetPointer(PointerButton b) { return S().buttons[Index(b)].held; }
bool Input::GetPointerUp(PointerButton b) { return S().buttons[Index(b)].up; }

bool Input::GetKeyDown(KeyCode k) {
    // Uses find, not operator[], so that asking about a key never adds an entry.
    auto it = S().keys.find(static_cast<int>(k));
    return it != S().keys.end() && it->second.down;
}
bool Input::GetKey(KeyCode k) {
    auto it = S().keys.find(static_cast<int>(k));
    return it != S().keys.end() && it->second.held;
}
bool Input::GetKeyUp(KeyCode k) {
    auto it = S().keys.find(static_cast<int>(k));
    return it != S().keys.end() && it->second.up;
}
const std::string& Input::InputString() { return S().typed; }
bool Input::AnyKeyDown() { return S().anyKeyDown; }
Sink<> Input::Updated() { return S().updated; }

}  // namespace engine
