/*
 * Bakes a flight into a movement sequence and, if wanted, a parallel size sequence. The
 * constructor samples the curves at fixed steps, appends one short tween for each sample and then
 * scales the playing speed to fit the requested time. Play starts what was built, and the
 * movement's completion reports the arrival and stops the size sequence. The steps hold the object
 * through a tracked reference and test it before each use.
 */
#include "game/Modules/Art/CurvedCollect/CurvedCollectSequence.h"

#include <algorithm>
#include <memory>

#include "engine/Log.h"
#include "engine/RectTransform.h"

namespace quorlin {
namespace {
using engine::Vector2;
using engine::Vector3;

// A move of the object to a fixed world point, reading where it stands when
// the step starts. The step holds no target: an object destroyed in flight
// leaves the flight running to its end, so its arrival is still reported.
engine::Tween MoveStep(engine::Tracked<engine::RectTransform> object, Vector3 to, float duration) {
    // Both callbacks share this value: the second stores the position when the step starts and the
    // first interpolates from it. From x = 2 to x = 4, p = 0.5 gives 3.
    auto from = std::make_shared<Vector3>();
    return engine::Tweens::Custom(
        duration,
        [object, from, to](float p) {
            if (auto* t = object.Get()) t->SetPosition(*from + (to - *from) * p);
        },
        [object, from] {
            if (auto* t = object.Get()) *from = t->GetPosition();
        });
}

engine::Tween SizeStep(engine::Tracked<engine::RectTransform> object, Vector2 to, float duration) {
    auto from = std::make_shared<Vector2>();
    return engine::Tweens::Custom(
        duration,
        [object, from, to](float p) {
            if (auto* t = object.Get()) t->SetSizeDelta(*from + (to - *from) * p);
        },
        [object, from] {
            if (auto* t = object.Get()) *from = t->GetSizeDelta();
        });
}
}  // namespace

CurvedCollectSequence::CurvedCollectSequence(const CurvedCollectSequenceParameters& p) {
    engine::Tracked<engine::RectTransform> object(p.movingObject);
    // The flight time is a divisor below, so zero and negative times are raised to the minimum.
    const float inTime = std::max(p.inTime, MinimumFlightTime);
    if (p.inTime < MinimumFlightTime)
        engine::Log::Warning("Curved Collect flight time " + std::to_string(p.inTime) + " is too short, using " +
                             std::to_string(MinimumFlightTime));

    movementSequence = engine::Tweens::NewSequence();
    movementSequence.Pause();
    movementSequence.SetDelay(p.delay);
    if (p.sizeSequenceEnabled) {
        sizeSequence = engine::Tweens::NewSequence();
        sizeSequence.Pause();
        // The same delay as the movement, so that size and position start together.
        sizeSequence.SetDelay(p.delay);
    }
    const Vector2 startSize = p.movingObject ? p.movingObject->GetSizeDelta() : Vector2{};
    const Vector3 start = p.startPosition;
    const Vector3 target = p.targetObjPos;
    SizeCurveType sizeType = p.sizeCurveType;
    // Checked once before the loop, so a bad value is logged a single time and not for every
    // sample.
    if (p.sizeSequenceEnabled && (static_cast<int>(sizeType) < 0 || static_cast<int>(sizeType) > 3)) {
        engine::Log::Error("sizeCurveType is out of range: " + std::to_string(static_cast<int>(sizeType)));
        sizeType = SizeCurveType::StaticStart;
    }

    double total = 0;
    bool slowed = false;
    // t is summed in single precision, as the path has always been baked:
    // 101 points, the last just below 1.
    for (float t = 0; t <= 1; t += 0.01f) {
        const float c = p.curve.Evaluate(t);
        float k = p.speedCurve.Evaluate(t);
        // The speed divides the step length, so zero and negative values have to be lifted first.
        // A speed of 2 makes a step of 0.005, 0.5 makes 0.02, and the minimum makes 1.
        if (k < MinimumSpeedFactor) {
            slowed = true;
            k = MinimumSpeedFactor;
        }
        // Only x advances evenly with t. The curve drives y and may overshoot, while z uses the
        // clamped curve and stays between start and target depth. With y going from 0 to 100, c =
        // 1.2 gives y = 120 and z exactly at the target.
        const Vector3 point{start.x + t * (target.x - start.x), start.y + c * (target.y - start.y),
                            start.z + std::clamp(c, 0.0f, 1.0f) * (target.z - start.z)};
        const float step = 0.01f / k;
        movementSequence.Append(MoveStep(object, point, step));
        total += step;
        if (p.sizeSequenceEnabled) {
            // A size curve without keys counts as a constant factor of 1.
            const float f = p.sizeCurve.Length() > 0 ? p.sizeCurve.Evaluate(t) : 1.0f;
            Vector2 size = startSize;
            switch (sizeType) {
                case SizeCurveType::StaticStart: size = startSize; break;
                case SizeCurveType::StaticTarget: size = p.targetObjSizeDelta; break;
                // With start 100, target 50, t = 0.5 and f = 1.2, this gives 75 * 1.2 = 90,
                // whereas Independent gives 120.
                case SizeCurveType::Dependent: size = (startSize + (p.targetObjSizeDelta - startSize) * t) * f; break;
                case SizeCurveType::Independent: size = startSize * f; break;
            }
            sizeSequence.Append(SizeStep(object, size, 0.01f));
        }
    }
    if (slowed)
        engine::Log::Warning("Curved Collect speed curve falls below " + std::to_string(MinimumSpeedFactor) +
                             "; clamped");

    // The whole path takes inTime; the speed curve only shares that time out.
    movementSequence.SetTimeScale(static_cast<float>(total / inTime));
    if (p.sizeSequenceEnabled) sizeSequence.SetTimeScale(1.0f / inTime);

    auto onComplete = p.onComplete;
    engine::Sequence size = sizeSequence;
    // The callback captures copies and not this object, so it still works if the
    // CurvedCollectSequence is gone by then or is dropped inside onComplete. The kill keeps the
    // size from changing after arrival.
    movementSequence.OnComplete([onComplete, size]() mutable {
        if (onComplete) onComplete();
        size.Kill();
    });
}

void CurvedCollectSequence::Play() {
    movementSequence.Play();
    if (sizeSequence.IsActive()) sizeSequence.Play();
}

void CurvedCollectSequence::Kill() {
    movementSequence.Kill();
    sizeSequence.Kill();
}

}  // namespace quorlin
