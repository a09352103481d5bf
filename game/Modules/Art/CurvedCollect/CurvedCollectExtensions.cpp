/*
 * Helpers that read, vary and query animation curves and put canvases on the layer used by flying
 * objects. Curves are never changed in place: a varied or replaced curve is returned as a new
 * value, and a missing key is logged and answered with 0 or a fallback, so callers need no checks
 * of their own.
 */
#include "game/Modules/Art/CurvedCollect/CurvedCollectExtensions.h"

#include <nlohmann/json.hpp>
#include <vector>

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Transform.h"

namespace quorlin {

engine::AnimationCurve CurvedCollectExtensions::CreateRandomisedAnimationCurve(const engine::AnimationCurve& curve,
                                                                               float startRandom,
                                                                               float movementRandom) {
    // Works on a copy of the keys, so the record's curve stays intact for the next object.
    std::vector<engine::Keyframe> keys = curve.Keys();
    auto shake = [](engine::Keyframe& key, float spread) {
        // Value and time get separate draws: a spread of 0.1 turns a first key at time 0 and value
        // 0 into one between -0.1 and 0.1 in both. Nothing is clamped.
        key.value += engine::Random::Range(-spread, spread);
        key.time += engine::Random::Range(-spread, spread);
    };
    if (!keys.empty()) shake(keys[0], startRandom);
    if (keys.size() >= 2) shake(keys[1], movementRandom);
    return engine::AnimationCurve(std::move(keys));
}

void CurvedCollectExtensions::UpdateCanvases(engine::Transform* transform) {
    if (!transform) return;
    for (engine::Canvas* canvas : transform->GetGameObject()->GetComponentsInChildren<engine::Canvas>())
        canvas->SetSortingLayerName("Collect");
}

float CurvedCollectExtensions::GetValueOfCurveIndex(const engine::AnimationCurve& curve, size_t index) {
    if (index >= curve.Length()) {
        engine::Log::Error("Curve has no key " + std::to_string(index));
        return 0;
    }
    return curve[index].value;
}

float CurvedCollectExtensions::GetLastValueOfCurve(const engine::AnimationCurve& curve) {
    // Tested first because an empty curve has no key at Length() - 1.
    if (curve.Length() == 0) {
        engine::Log::Error("Curve has no keys");
        return 0;
    }
    return curve[curve.Length() - 1].value;
}

engine::AnimationCurve CurvedCollectExtensions::ReadCurve(const nlohmann::json& data, const char* key,
                                                          const engine::AnimationCurve& fallback, const char* context) {
    // Needed before data[key], since reading an absent key from a const json object is undefined.
    // It is also false when data is not an object.
    if (!data.contains(key)) return fallback;
    engine::AnimationCurve curve = engine::AnimationCurve::FromJson(data[key]);
    if (curve.Length() == 0) {
        engine::Log::Error(std::string(context) + ": curve \"" + key + "\" has no keys; the default is kept");
        return fallback;
    }
    return curve;
}

}  // namespace quorlin
