/*
 * Measures the pointer's movement from the press and raises one of four events once it is long
 * enough. A press stores the start and rearms the detector; drags and the release both feed
 * DetectSwipe, so a swipe fires during the drag and not only at its end.
 */
#include "game/Modules/UI/UISwipeDetector.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/TemplateFields.h"

namespace quorlin {

void UISwipeDetector::Start() {
    // Taken once: a later change of the screen width is not seen.
    swipeThreshold = static_cast<float>(engine::Screen::Width()) / swipeThresholdFactor;
}

void UISwipeDetector::OnPointerDown(const engine::PointerEventData& data) {
    isSwiped = false;
    startTouchPosition = data.position;
}

void UISwipeDetector::OnPointerUp(const engine::PointerEventData& data) {
    endTouchPosition = data.position;
    DetectSwipe();
}

void UISwipeDetector::OnDrag(const engine::PointerEventData& data) {
    endTouchPosition = data.position;
    DetectSwipe();
}

void UISwipeDetector::DetectSwipe() {
    // With shouldPointerDownBeforeSwipe off this guard does nothing, and each further drag event
    // beyond the threshold raises an event again, as only a press moves the start.
    if (isSwiped && shouldPointerDownBeforeSwipe) return;
    swipeDelta = {endTouchPosition.x - startTouchPosition.x, endTouchPosition.y - startTouchPosition.y};
    // On a screen 1080 wide with factor 10 the threshold is 108. A move of (120, -30) is about 124
    // long and mostly horizontal, so it raises OnSwipeLeft; a length of exactly 108 is not enough.
    if (std::hypot(swipeDelta.x, swipeDelta.y) <= swipeThreshold) return;
    // The comparison is strict, so an exact diagonal counts as vertical.
    if (std::abs(swipeDelta.x) > std::abs(swipeDelta.y)) {
        if (swipeDelta.x >= 0)
            OnSwipeLeft.Invoke();
        else
            OnSwipeRight.Invoke();
    } else {
        if (swipeDelta.y >= 0)
            OnSwipeDown.Invoke();
        else
            OnSwipeUp.Invoke();
    }
    isSwiped = true;
}

void UISwipeDetector::Deserialize(const nlohmann::json& data) {
    const char* context = "UISwipeDetector";
    shouldPointerDownBeforeSwipe =
        engine::TemplateFields::Bool(data, "shouldPointerDownBeforeSwipe", shouldPointerDownBeforeSwipe, context);
    swipeThresholdFactor = engine::TemplateFields::Float(data, "swipeThresholdFactor", swipeThresholdFactor, context);
    // Start divides by this factor: zero would give no finite threshold, and a negative one would
    // let even a still pointer count as a swipe.
    if (swipeThresholdFactor <= 0) {
        engine::Log::Error("UISwipeDetector on \"" + GetName() +
                           "\": swipeThresholdFactor must be above 0; 10 is used");
        swipeThresholdFactor = 10;
    }
}

void UISwipeDetector::Serialize(nlohmann::json& out) const {
    out["shouldPointerDownBeforeSwipe"] = shouldPointerDownBeforeSwipe;
    out["swipeThresholdFactor"] = swipeThresholdFactor;
}

}  // namespace quorlin
