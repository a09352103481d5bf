#pragma once
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/PointerHandlers.h"
#include "engine/Vector2.h"

namespace quorlin {

// Turns a drag over its element into one swipe event per touch, by the
// dominant axis of the movement once it is longer than a tenth (by default)
// of the screen width. The events are named as the screens that bind them
// expect them: a drag to the right raises OnSwipeLeft and one to the left
// OnSwipeRight; a drag up (y grows upwards) raises OnSwipeDown, one down
// OnSwipeUp.
class UISwipeDetector : public engine::Component,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler,
                        public engine::IDragHandler {
public:
    engine::Event<> OnSwipeLeft;
    engine::Event<> OnSwipeRight;
    engine::Event<> OnSwipeUp;
    engine::Event<> OnSwipeDown;

    bool shouldPointerDownBeforeSwipe = true;
    float swipeThresholdFactor = 10;

    void OnPointerDown(const engine::PointerEventData& data) override;
    void OnPointerUp(const engine::PointerEventData& data) override;
    void OnDrag(const engine::PointerEventData& data) override;

    float SwipeThreshold() const { return swipeThreshold; }

    // {"shouldPointerDownBeforeSwipe": true, "swipeThresholdFactor": 10}
    void Deserialize(const nlohmann::json& data) override;
    void Serialize(nlohmann::json& out) const override;

protected:
    void Start() override;

private:
    void DetectSwipe();

    engine::Vector2 startTouchPosition;
    engine::Vector2 endTouchPosition;
    engine::Vector2 swipeDelta;
    bool isSwiped = false;
    float swipeThreshold = 0;
};

}  // namespace quorlin
