/*
 * Turns each SDL event into calls on engine::Input and engine::Application, and raises a flag in
 * Requests for what the host has to do itself. Apply only ever sets those flags, so whoever owns
 * them must clear them between rounds. Pointer positions depend on the last SetPointMapping, which
 * therefore has to follow every change of the drawable's size. The minimised flag ties each pause
 * made here to the resume that ends it.
 */
#include "apps/quorlin/HostEvents.h"

#include "engine/Application.h"
#include "engine/Input.h"

namespace quorlin::host {
namespace {

engine::KeyCode KeyOf(SDL_Keycode key) {
    using K = engine::KeyCode;
    // Letters and digits are cast unchanged, which relies on engine::KeyCode giving them the same
    // numbers as SDL.
    if ((key >= SDLK_a && key <= SDLK_z) || (key >= SDLK_0 && key <= SDLK_9)) return static_cast<K>(key);
    // Keeps the distance from F1: SDLK_F3 lies 2 above SDLK_F1 and becomes K::F1 + 2, so the
    // engine's F keys must stay consecutive too.
    if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<K>(static_cast<int>(K::F1) + (key - SDLK_F1));
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return K::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return K::Return;
        case SDLK_SPACE: return K::Space;
        case SDLK_TAB: return K::Tab;
        case SDLK_BACKSPACE: return K::Backspace;
        case SDLK_DELETE: return K::Delete;
        case SDLK_UP: return K::UpArrow;
        case SDLK_DOWN: return K::DownArrow;
        case SDLK_LEFT: return K::LeftArrow;
        case SDLK_RIGHT: return K::RightArrow;
        // Keys without a counterpart end up here, and Apply drops them.
        default: return K::None;
    }
}

engine::PointerButton ButtonOf(Uint8 button) {
    if (button == SDL_BUTTON_RIGHT) return engine::PointerButton::Secondary;
    if (button == SDL_BUTTON_MIDDLE) return engine::PointerButton::Middle;
    // Every button other than right and middle counts as the primary one.
    return engine::PointerButton::Primary;
}

}  // namespace

void HostEvents::SetPointMapping(float pixelsPerPoint, int heightPixels) {
    // A scale of zero or less falls back to 1, so positions never collapse onto one point or
    // change sign.
    _scale = pixelsPerPoint > 0 ? pixelsPerPoint : 1;
    _height = heightPixels;
}

void HostEvents::Apply(const SDL_Event& e, Requests& requests) {
    auto screen = [this](int x, int y) {
        // SDL counts y downwards from the top. With scale 2 and height 1920, the window point (10,
        // 20) becomes (20, 1880).
        return engine::Vector2{x * _scale, static_cast<float>(_height) - y * _scale};
    };
    switch (e.type) {
        case SDL_QUIT: requests.close = true; break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED: engine::Application::SetFocus(true); break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // A button held while the window lost focus is never released.
                    engine::Input::Reset();
                    engine::Application::SetFocus(false);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    _minimised = true;
                    engine::Application::SetPaused(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN:
                    // SDL also sends these events when the window was not minimised; the flag
                    // keeps them from lifting a pause that was made elsewhere.
                    if (_minimised) {
                        _minimised = false;
                        engine::Application::SetPaused(false);
                    }
                    requests.redraw = true;
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED: requests.resized = true; break;
                case SDL_WINDOWEVENT_EXPOSED: requests.redraw = true; break;
                default: break;
            }
            break;
        case SDL_MOUSEMOTION: engine::Input::FeedPointerMove(screen(e.motion.x, e.motion.y)); break;
        case SDL_MOUSEBUTTONDOWN:
            engine::Input::FeedPointerDown(screen(e.button.x, e.button.y), ButtonOf(e.button.button));
            break;
        case SDL_MOUSEBUTTONUP:
            engine::Input::FeedPointerUp(screen(e.button.x, e.button.y), ButtonOf(e.button.button));
            break;
        case SDL_KEYDOWN:
            // A held key repeats its down event; only the first one is fed, so the engine sees one
            // press per release.
            if (!e.key.repeat)
                if (auto k = KeyOf(e.key.keysym.sym); k != engine::KeyCode::None) engine::Input::FeedKeyDown(k);
            break;
        case SDL_KEYUP:
            if (auto k = KeyOf(e.key.keysym.sym); k != engine::KeyCode::None) engine::Input::FeedKeyUp(k);
            break;
        case SDL_TEXTINPUT: engine::Input::FeedText(e.text.text); break;
        default: break;
    }
}

}  // namespace quorlin::host
