#pragma once
#include "engine/Ease.h"
#include "engine/Object.h"
#include "engine/Tween.h"
#include "engine/Vector3.h"

namespace engine {
class RectTransform;
}

namespace quorlin {

// How the counter a reward lands on takes a landing of one of several copies:
// the amount split evenly, the last copy bringing the rest, and a short
// punch of the counter's rectangle.
class RewardTargetPulse {
public:
    // What landing `index` (0-based) of `count` copies of `amount` releases:
    // amount / count each, the last one the remainder; nothing past the last.
    static int AmountOfLanding(int amount, int count, int index);

    // Remembers the rectangle's scale as the one it comes back to.
    void SetTarget(engine::RectTransform* rect);
    // Grows the rectangle to its start scale times `sizeMultiply` and back; a
    // punch under way is cut short. The way up takes its distance divided by
    // `speedMultiplier`, the way back 1 / `speedMultiplier` seconds.
    void Punch(float sizeMultiply, float speedMultiplier, engine::Ease ease);

private:
    engine::Tracked<engine::RectTransform> _rect;
    engine::Vector3 _startScale = engine::Vector3::One();
    engine::Tween _punch;
};

}  // namespace quorlin
