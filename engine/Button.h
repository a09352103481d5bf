#pragma once
#include "engine/Event.h"
#include "engine/PointerHandlers.h"
#include "engine/Selectable.h"

namespace engine {

// A pressable element. A click (press and release on the button with the
// primary pointer, the button interactable at the release) calls the click
// listeners in the order they were added. Pointer down and up are reported
// with their event data (pointer id, button) to subclasses and subscribers.
class Button : public Selectable, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    Event<>& OnClick() { return _onClick; }
    Event<const PointerEventData&>& PointerDown() { return _down; }
    Event<const PointerEventData&>& PointerUp() { return _up; }

    // What the event system calls; overridable by game buttons.
    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;

    // Runs the click listeners as a real click would (tests, the headless
    // host's scripted taps); false, with nothing run, when not interactable.
    bool Press();

    std::string Describe() const override;

private:
    Event<> _onClick;
    Event<const PointerEventData&> _down, _up;
};

}  // namespace engine
