#pragma once
#include "game/Modules/Feature/Multiplier/X2Flight.h"
#include "game/Modules/UI/OnCompleteScreen.h"

namespace quorlin {

// Shown once, after the win that reaches the x2 open level: Continue sends
// the x2 icon to the new x2 button on the map, which appears, and then the
// x2 pop-up opens; the flow goes on when the pop-up closes.
// Parts by path: "ContinueButton", "Collect" (the flying icon's start); a
// CanvasGroup on its object.
//   {"type": "MultiplierIntroScreen", "awaitAfterCollectHit": 1, "collectTime": 0.8,
//    "collectPrefab": "Collect/FlyingX2"}
class MultiplierIntroScreen : public OnCompleteScreen {
public:
    void PrepareOnce() override;
    void Prepare(const std::shared_ptr<BaseScreenParameters>& parameters) override;
    void OnContinueClick();
    bool IsCollected() const { return isCollected; }

    void Deserialize(const nlohmann::json& data) override;
    void Serialize(nlohmann::json& out) const override;

private:
    void OnCollectHit();
    void OpenPopUp();

    float awaitAfterCollectHit = 1;
    X2Flight _flight;
    bool isCollected = false;
};

}  // namespace quorlin
