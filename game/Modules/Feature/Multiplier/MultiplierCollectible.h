#pragma once
#include <string>

#include "engine/Component.h"

namespace quorlin {

// A factor token that flies to the menu's multiplier gauge after a win (the
// current level's level-type factor on the saga path, the x2 button's 2).
// Whatever ends it, it reports itself arrived exactly once: on landing, at
// once when the scene has no gauge to fly to, or when it is destroyed first,
// so the flow step waiting for the tokens never hangs.
//   {"type": "MultiplierCollectible", "_time": 0.8, "_startDelay": 0, "_spawnPrefab": "Collect/X2Token",
//    "isMoveSelf": false, "isLevelBatch": true, "multiplierText": "Text"}
class MultiplierCollectible : public engine::Component {
public:
    float StartDelay() const { return _startDelay; }
    float MultiplyAmount() const { return multiplyAmount; }
    void SetMultiplyAmount(float factor) { multiplyAmount = factor; }
    // Sets the factor and shows it ("x" and the factor); nothing calls it.
    void UpdateMultiplierAmount(float factor);
    float GetTotalTime() const { return _time + _startDelay; }
    void GoToTarget();
    bool HasArrived() const { return _arrived; }

    void Deserialize(const nlohmann::json& data) override;
    void Serialize(nlohmann::json& out) const override;

protected:
    void OnDestroy() override;

private:
    void Arrive();

    float _time = 0.8f;
    float _startDelay = 0;
    std::string _spawnPrefab;
    float _startRandom = 0.1f;
    float _movementRandom = 0.1f;
    bool isMoveSelf = false;
    bool isLevelBatch = false;
    std::string multiplierText;
    float multiplyAmount = 1;
    bool _flying = false;
    bool _arrived = false;
};

}  // namespace quorlin
