#pragma once
#include <cstddef>
#include <nlohmann/json_fwd.hpp>

#include "engine/AnimationCurve.h"

namespace engine {
class Transform;
}

namespace quorlin {

// Curve and canvas helpers of the fly-to-target animation.
class CurvedCollectExtensions {
public:
    // A copy of `curve` whose first key moves by up to ±startRandom in value
    // and then in time, and whose second key (when there is one) moves by up
    // to ±movementRandom the same way.
    static engine::AnimationCurve CreateRandomisedAnimationCurve(const engine::AnimationCurve& curve, float startRandom,
                                                                 float movementRandom);
    // Puts every canvas among the active children of the object (itself
    // included) on the sorting layer "Collect".
    static void UpdateCanvases(engine::Transform* transform);
    // The value of key `index`; 0 (logged) when the curve has no such key.
    static float GetValueOfCurveIndex(const engine::AnimationCurve& curve, size_t index);
    // The value of the last key; 0 (logged) for a curve without keys.
    static float GetLastValueOfCurve(const engine::AnimationCurve& curve);
    // A curve field of a template entry; a missing field or one without keys
    // (logged with `context`) keeps the fallback, since the flight reads keys.
    static engine::AnimationCurve ReadCurve(const nlohmann::json& data, const char* key,
                                            const engine::AnimationCurve& fallback, const char* context);
};

}  // namespace quorlin
