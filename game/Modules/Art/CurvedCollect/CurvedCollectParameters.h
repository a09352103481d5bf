#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/AnimationCurve.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "game/Modules/Art/CurvedCollect/CurvedCollectSpawnPrefab.h"
#include "game/Modules/Art/CurvedCollect/PrefabReference.h"
#include "game/Modules/Art/CurvedCollect/SizeCurveType.h"

namespace engine {
class RectTransform;
}

namespace quorlin {

// A fly-to-target animation set in a screen template; CurvedCollect::Build
// turns it into a record. StartingFrom and GoingTo are child paths from this
// component's object in the template ("" is the object itself); callers
// commonly set them in code just before building.
//   {"type": "CurvedCollectParameters", "StartingFrom": "Plate/Coin", "_spawnPrefab": "Collect/FlyingCoin",
//    "_count": 8, "_cooldown": 0.05, "MovementDuration": 0.7, "_movementCurve": [[0,0,0,0],[1,1,0,0]], ...}
class CurvedCollectParameters : public engine::Component {
public:
    engine::Tracked<engine::RectTransform> StartingFrom;
    engine::Tracked<engine::RectTransform> GoingTo;
    float _spawnDelay = 0;
    bool _destroyOnComplete = false;
    bool SpawnInstance = true;
    bool SpawnMultiplePrefabs = false;
    PrefabReference _spawnPrefab;
    std::vector<CurvedCollectSpawnPrefab> _spawnPrefabs;
    float _cooldown = 0;
    int _count = 1;
    bool ConstantTime = true;
    float MovementDuration = 0;
    float MovementVelocity = 0;
    float MinimumDuration = 0;
    float MaximumDuration = 0;
    float _startRandom = 0;
    float _spawnDelayRandomness = 0;
    float _movementRandom = 0;
    engine::AnimationCurve _movementCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    bool SpeedCurveEnabled = false;
    engine::AnimationCurve _speedCurve = engine::AnimationCurve::Constant(0, 1, 1);
    bool SizeCurveEnabled = false;
    engine::AnimationCurve _sizeCurve = engine::AnimationCurve::Constant(0, 1, 1);
    SizeCurveType _sizeCurveType = SizeCurveType::StaticStart;
    bool IsSpawnAnimationEnabled = false;
    float innerRadius = 0;
    float outerRadius = 0;
    float minimumSpawnDuration = 0;
    float maximumSpawnDuration = 0;
    float minimumAngle = 0;
    float maximumAngle = 360;
    engine::AnimationCurve _spawnSpeedCurve = engine::AnimationCurve::Constant(0, 1, 1);
    engine::AnimationCurve _spawnSizeCurve = engine::AnimationCurve::Constant(0, 1, 1);

    bool NotSpawnMultiplePrefabs() const { return !SpawnMultiplePrefabs; }

    void Deserialize(const nlohmann::json& data) override;

protected:
    void Awake() override;

private:
    std::optional<std::string> _startingFromPath;
    std::optional<std::string> _goingToPath;
};

}  // namespace quorlin
