/*
 * Splits a reward over its landing copies and punches the rectangle they land on. SetTarget must
 * come before Punch, which does nothing without a rectangle.
 */
#include "game/Modules/Utility/Collectible/RewardTargetPulse.h"

#include "engine/RectTransform.h"
#include "engine/TweenShortcuts.h"

namespace quorlin {

int RewardTargetPulse::AmountOfLanding(int amount, int count, int index) {
    if (count <= 0 || index < 0 || index >= count) return 0;
    // Integer division: 10 over 3 copies gives 3, 3 and then 10 - 2 * 3 = 4, so the shares add up
    // to the amount.
    const int step = amount / count;
    return index == count - 1 ? amount - (count - 1) * step : step;
}

void RewardTargetPulse::SetTarget(engine::RectTransform* rect) {
    _punch.Kill();
    _rect = rect;
    if (rect) _startScale = rect->GetLocalScale();
}

void RewardTargetPulse::Punch(float sizeMultiply, float speedMultiplier, engine::Ease ease) {
    engine::RectTransform* rect = _rect.Get();
    if (!rect || speedMultiplier <= 0) return;
    _punch.Kill();
    const engine::Vector3 big = _startScale * sizeMultiply;
    // Measured from the present scale: from (1, 1, 1) with a size of 1.2 and a speed of 2, the
    // distance is about 0.35 and the rise about 0.17 seconds.
    const float up = (big - rect->GetLocalScale()).Magnitude() / speedMultiplier;
    engine::Sequence punch = engine::Tweens::NewSequence();
    punch.Append(engine::Tweens::Scale(rect, big, up).SetEase(ease));
    punch.Append(engine::Tweens::Scale(rect, _startScale, 1.0f / speedMultiplier).SetEase(ease));
    _punch = punch;
}

}  // namespace quorlin
