/*
 * Varies an easing curve by shifting its inner keys at random and then recomputing the tangents
 * from the shifted values.
 */
#include "game/Modules/Art/CurvedCollect2/CurvedCollect2Extensions.h"

#include <vector>

#include "engine/Log.h"
#include "engine/Random.h"

namespace quorlin {

engine::AnimationCurve CurvedCollect2Extensions::GetModifiedCurve(const engine::AnimationCurve& curve,
                                                                  float randomnessMultiplier) {
    if (curve.Length() <= 1) {
        engine::Log::Warning("Invalid curve for randomization.");
        return curve;
    }
    const float m = randomnessMultiplier;
    std::vector<engine::Keyframe> keys = curve.Keys();
    if (keys.size() == 2) {
        engine::Keyframe middle;
        middle.time = (keys[0].time + keys[1].time) / 2;
        // This key is shifted here and again in the loop below, so with m = 0.1 it can end up to
        // 0.2 off the straight line.
        middle.value = (keys[0].value + keys[1].value) / 2 + engine::Random::Range(-m, m);
        keys.insert(keys.begin() + 1, middle);
    }
    // The first and last keys are left out, so the curve keeps its exact start and end values.
    for (size_t i = 1; i + 1 < keys.size(); ++i) keys[i].value += engine::Random::Range(-m, m);
    std::vector<engine::Keyframe> shaped = keys;
    for (size_t i = 0; i < keys.size(); ++i) {
        float slope = 0;
        if (i > 0 && i + 1 < keys.size()) {
            const float dt = keys[i + 1].time - keys[i - 1].time;
            // Keys at equal times would divide by zero, so they get a flat tangent.
            slope = dt != 0 ? (keys[i + 1].value - keys[i - 1].value) / dt : 0;
        }
        shaped[i].inTangent = shaped[i].outTangent = slope;
    }
    return engine::AnimationCurve(std::move(shaped));
}

}  // namespace quorlin
