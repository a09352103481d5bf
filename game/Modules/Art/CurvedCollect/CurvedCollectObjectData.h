#pragma once
#include "engine/AnimationCurve.h"
#include "engine/Vector3.h"

namespace engine {
class GameObject;
}

namespace quorlin {

// What one flying object was given when it was created.
struct CurvedCollectObjectData {
    engine::AnimationCurve MovementCurve;
    engine::Vector3 TargetSpawnScale;
    engine::GameObject* SpawnedObject = nullptr;
    float RandomizedSpawnDelay = 0;
    engine::Vector3 CollectStartPosition;
    engine::Vector3 SpawnTargetPosition;
    float SpawnAnimationDuration = 0;
    float MovementDuration = 0;
    int Index = 0;
};

}  // namespace quorlin
