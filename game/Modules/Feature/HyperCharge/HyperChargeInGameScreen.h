#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Vector3.h"
#include "game/Modules/UI/BaseScreen.h"
#include "game/Modules/UI/BaseScreenParameters.h"

namespace engine {
class GameObject;
}

namespace quorlin {

// One place the bolts strike; `callback` runs as its bolts start.
struct HyperChargeTargetPositionItem {
    engine::Vector3 targetPosition;
    std::function<void()> callback;
};

class HyperChargeInGameScreenParameters : public BaseScreenParameters {
public:
    std::vector<HyperChargeTargetPositionItem> targetPositionItems;
    std::function<void()> onComplete;
    // A flat board: every bolt ends in the start plane (z = lightningStartZValue).
    bool is2D = false;

    void OnScreenDropped() override {
        auto complete = std::move(onComplete);
        onComplete = nullptr;
        if (complete) complete();
    }
};

// Active hypercharge shown in a level: lightning bolts shot from the top of
// the screen at the given targets one after another. The screen itself fades
// and hides a moment after it opens; the bolts play on. Level start asks for
// it under "IntroScreens", but no part of the level opens it: the bolts
// would show a power the level does not give.
//   {"type": "HyperChargeInGameScreen", "directionalLightningPrefabs": [template paths],
//    "lightningStartXMinValue": -3, "lightningStartXMaxValue": 3, "lightningStartYMinValue": 12,
//    "lightningStartYMaxValue": 14, "lightningStartZValue": -5, "lightningStartDelay": 0.5,
//    "lightningInterval": 0.3, "hideScreenDuration": 0.2, "hideScreenDelay": 0.5}
// (a CanvasGroup on its object).
class HyperChargeInGameScreen : public BaseScreen {
public:
    // How long the bolts stay after the last ones started.
    static constexpr float BoltLifetimeAfterSequence = 2.0f;

    void Prepare(const std::shared_ptr<BaseScreenParameters>& parameters) override;
    void OnDroppedBySceneChange() override;

    size_t BoltCount() const;

    void Deserialize(const nlohmann::json& data) override;
    void Serialize(nlohmann::json& out) const override;

protected:
    void OnDestroy() override;

private:
    void Strike(const HyperChargeTargetPositionItem& item, bool is2D);
    void DestroyBolts();
    void RunComplete();

    std::vector<std::string> directionalLightningPrefabs;
    float lightningStartXMinValue = -3, lightningStartXMaxValue = 3;
    float lightningStartYMinValue = 12, lightningStartYMaxValue = 14;
    float lightningStartZValue = -5;
    float lightningStartDelay = 0.5f;
    float lightningInterval = 0.3f;
    float hideScreenDuration = 0.2f;
    float hideScreenDelay = 0.5f;
    std::vector<engine::Tracked<engine::GameObject>> _bolts;
    std::function<void()> _onComplete;
};

}  // namespace quorlin
