/*
 * Turns pointer events into listener calls. Down and click need an interactable button, but up is
 * passed on regardless, so a button disabled in mid-press still reports its release.
 */
#include "engine/Button.h"

namespace engine {

void Button::OnPointerDown(const PointerEventData& data) {
    if (!IsInteractable()) return;
    _down.Invoke(data);
}

void Button::OnPointerUp(const PointerEventData& data) { _up.Invoke(data); }

void Button::OnPointerClick(const PointerEventData& data) {
    if (data.button != PointerButton::Primary) return;
    Press();
}

bool Button::Press() {
    if (!IsInteractable()) return false;
    _onClick.Invoke();
    return true;
}

std::string Button::Describe() const { return IsInteractable() ? "button" : "button (not interactable)"; }

}  // namespace engine
