#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/AnimationCurve.h"
#include "engine/Animator.h"
#include "engine/ChildRef.h"
#include "engine/Component.h"
#include "engine/Ease.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "game/Modules/Art/CurvedCollect/SizeCurveType.h"
#include "game/Modules/Art/SpriteLibrary/SpriteStyle.h"
#include "game/Modules/Art/SpriteLibrary/SpriteType.h"
#include "game/Modules/Utility/Collectible/RewardTargetPulse.h"
#include "game/Modules/Utility/Inventory/RewardData.h"

namespace engine {
class RectTransform;
}

namespace quorlin {

class CurvedCollectData;
class CurvedCollectParameters;

// One reward on the reward screen: its picture and amount, and its flight to
// its counter at the collect, releasing the held-back amount as it lands.
//   {"type": "RewardScreenItem", "textMeshProUGUI": "Amount", "image": "Icon", "spriteType": 0, "spriteStyle": 0,
//    "_animator": ".", "_coinDisappearAnimation": "CoinDisappear", "_time": 0.8, "startRandom": 0.1,
//    "movementRandom": 0.1, "startDelay": 0.2, "spawnCooldown": 0.08, "_movementCurve": keys, "_speedCurve": keys,
//    "_sizeCurve": keys, "_sizeCurveType": 0, "animationObject": "RewardScreen/FlyingCoin", "spawnAmount": 3,
//    "coinSizeMultiply": 1.5, "coinAnimationSpeedMultiplier": 10, "coinAnimationEase": "OutQuad"}
class RewardScreenItem : public engine::Component {
public:
    using Action = std::function<void()>;

    // Shows the reward; with a transition the item flies from where it was
    // made to `targetRect` with `collectParameters` and reports its landing
    // with `onTransitionComplete`. `onComplete` runs exactly once, when the
    // item's flight home ended (or at once when it has nowhere to fly).
    void Prepare(const RewardData& rewardData, int totalRewardCount, Action onComplete, bool transitionEnabled,
                 CurvedCollectParameters* collectParameters, engine::RectTransform* targetRect,
                 Action onTransitionComplete);
    // Flies the reward to its counter.
    void Move();

    engine::Animator* animator() const { return _animator.Get(*this); }
    const RewardData& rewardData() const { return _rewardData; }
    float GetCoinDisappearAnimationLength() const;

    // The picture the item shows (set by its template; a plain item takes the
    // reward's own).
    void SetSprite(SpriteType type, SpriteStyle style);
    engine::Image* Image() const { return image.Get(*this); }
    engine::Text* AmountText() const { return textMeshProUGUI.Get(*this); }

    float startDelay = 0;
    int spawnAmount = 1;

    void Deserialize(const nlohmann::json& data) override;
    void Serialize(nlohmann::json& out) const override;

private:
    void Complete();

    engine::ChildRef<engine::Text> textMeshProUGUI;
    engine::ChildRef<engine::Image> image;
    SpriteType spriteType = SpriteType::Currency1;
    SpriteStyle spriteStyle = SpriteStyle::Default;
    engine::ChildRef<engine::Animator> _animator;
    std::string _coinDisappearAnimation = "CoinDisappear";
    float _time = 0.8f;
    float startRandom = 0;
    float movementRandom = 0;
    float spawnCooldown = 0.1f;
    engine::AnimationCurve _movementCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    engine::AnimationCurve _speedCurve = engine::AnimationCurve::Constant(0, 1, 1);
    engine::AnimationCurve _sizeCurve = engine::AnimationCurve::Constant(0, 1, 1);
    SizeCurveType _sizeCurveType = SizeCurveType::StaticStart;
    std::string animationObject;
    float coinSizeMultiply = 1.5f;
    float coinAnimationSpeedMultiplier = 10;
    engine::Ease coinAnimationEase = engine::Ease::OutQuad;
    nlohmann::json _fields = nlohmann::json::object();

    RewardData _rewardData;
    Action _completeAction;
    int _totalRewardCount = 0;
    bool _completed = false;
    RewardTargetPulse _pulse;
};

}  // namespace quorlin
