/*
 * Bundles the end points, curves, timing and completion callback that CurvedCollectSequence reads
 * once, while it bakes a flight; later changes here do not affect that flight.
 */
#pragma once
#include <functional>

#include "engine/AnimationCurve.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "game/Modules/Art/CurvedCollect/SizeCurveType.h"

namespace engine {
class RectTransform;
}

namespace quorlin {

// The input of one flight.
struct CurvedCollectSequenceParameters {
    engine::RectTransform* movingObject = nullptr;
    engine::Vector3 startPosition;
    engine::Vector3 targetObjPos;
    engine::Vector2 targetObjSizeDelta;
    std::function<void()> onComplete;
    engine::AnimationCurve curve;
    // Relative speed: it shares out the flight time without changing the total.
    engine::AnimationCurve speedCurve;
    engine::AnimationCurve sizeCurve;
    SizeCurveType sizeCurveType = SizeCurveType::StaticStart;
    float inTime = 1;
    float delay = 0;
    bool sizeSequenceEnabled = false;
};

}  // namespace quorlin
