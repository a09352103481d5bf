#pragma once
#include <optional>
#include <string>

#include "engine/AnimationCurve.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "game/Modules/Art/CurvedCollect/PrefabReference.h"
#include "game/Modules/Art/CurvedCollect/SizeCurveType.h"

namespace engine {
class RectTransform;
}

namespace quorlin {

// An on-screen event item that waits in the menu until the menu flow lets it
// fly to its bar.
//   {"_time": 0.8, "_startDelay": 0.2, "_targetRect": child path, "_spawnPrefab": "Collect/FlyingStar",
//    "_movementCurve": [...], "_speedCurve": [...], "_sizeCurve": [...], "_sizeCurveType": 2,
//    "_startRandom": 0.1, "_movementRandom": 0.1}
// `_targetRect` names an active object of the loaded scenes ("Canvas/Bar"), found when
// the collectible wakes; code may set it.
class CollectibleBase : public engine::Component {
public:
    virtual void GoToTarget() {}
    virtual float GetTotalTime() { return 0; }

    float _time = 0;
    float _startDelay = 0;
    engine::Tracked<engine::RectTransform> _targetRect;
    PrefabReference _spawnPrefab;
    engine::AnimationCurve _movementCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    engine::AnimationCurve _speedCurve = engine::AnimationCurve::Constant(0, 1, 1);
    engine::AnimationCurve _sizeCurve = engine::AnimationCurve::Constant(0, 1, 1);
    SizeCurveType _sizeCurveType = SizeCurveType::StaticStart;
    float _startRandom = 0.1f;
    float _movementRandom = 0.1f;
    engine::Tracked<engine::RectTransform> selfRect;

    void Deserialize(const nlohmann::json& data) override;

protected:
    void Awake() override;
    // A destroyed collectible can no longer report its flight: it leaves the
    // registry so that a waiting menu flow goes on.
    void OnDestroy() override;

private:
    std::optional<std::string> _targetRectPath;
};

}  // namespace quorlin
