#pragma once
#include "engine/AnimationCurve.h"

namespace quorlin {

class CurvedCollect2Extensions {
public:
    // A randomised copy of an easing curve: a two-key curve gets a middle key
    // on its straight line, every inner key moves by up to ±multiplier, and
    // each key's tangents become the slope through its neighbours (flat at
    // both ends). A curve of fewer than two keys is returned as it is, with a
    // warning.
    static engine::AnimationCurve GetModifiedCurve(const engine::AnimationCurve& curve, float randomnessMultiplier);
};

}  // namespace quorlin
