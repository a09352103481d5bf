#pragma once
#include "engine/AnimationCurve.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "game/Modules/Art/CurvedCollect/PrefabReference.h"
#include "game/Modules/Audio/AudioType.h"

namespace quorlin {

class CurvedCollect2Instance;

// The settings of one second-kind fly-to-target animation, copied whenever it
// is passed: an optional pre-movement in place, the movement with its own
// easing per axis, an optional post-movement at the target.
struct CurvedCollect2Bucket {
    engine::Tracked<engine::Transform> startingFrom;
    engine::Tracked<engine::Transform> goingTo;
    engine::Tracked<CurvedCollect2Instance> movementObject;
    bool spawnInstance = false;
    bool autoDestroyOnComplete = false;
    int spawnCount = 1;
    float spawnDelay = 0;
    float preMovementStartDelay = 0;
    bool preMovementEnabled = false;
    engine::AnimationCurve preScaleCurve;
    engine::AnimationCurve preRotationCurve;
    float movementStartDelay = 0;
    engine::AnimationCurve movementCurveX = engine::AnimationCurve::Linear(0, 0, 1, 1);
    engine::AnimationCurve movementCurveY = engine::AnimationCurve::Linear(0, 0, 1, 1);
    engine::AnimationCurve scaleCurve;
    engine::AnimationCurve rotationCurve;
    float movementDuration = 1;
    float scaleDuration = 0;
    float rotationDuration = 0;
    float randomnessMultiplier = 0;
    float postMovementStartDelay = 0;
    bool postMovementEnabled = false;
    engine::AnimationCurve postScaleCurve;
    engine::AnimationCurve postRotationCurve;
    PrefabReference particleOnSpawn;
    PrefabReference particleOnHit;
    PrefabReference particleOnDestroy;
    AudioType onSpawnAudioType = AudioType::None;
    AudioType onMoveAudioType = AudioType::None;
    AudioType onHitAudioType = AudioType::None;
    AudioType onDestroyAudioType = AudioType::None;
};

}  // namespace quorlin
