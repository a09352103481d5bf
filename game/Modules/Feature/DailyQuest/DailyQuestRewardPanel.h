#pragma once
#include <span>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/AnimationClip.h"
#include "engine/ChildRef.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Sprite.h"
#include "game/Modules/Utility/Inventory/RewardData.h"

namespace engine {
class Animator;
class Image;
class Text;
}  // namespace engine

namespace quorlin {

// The animation events of a gift's reveal: its clips call "OnClaimEnd".
//   {"type": "DailyQuestAnimatorHelper"}
class DailyQuestAnimatorHelper : public engine::Component {
public:
    // Seconds a gift's reveal takes.
    static constexpr float REWARD_ANIMATION_TIME = 2.8f;

    void OnClaimEnd();

protected:
    void Awake() override;

private:
    engine::Event<const engine::AnimationEvent&>::Handle _claimEnd;
};

// The star bar's animation events: the clips call "PlaySound" and "OnClaimEnd".
//   {"type": "DailyQuestScreenAnimator"}
class DailyQuestScreenAnimator : public engine::Component {
public:
    void PlaySound();
    void OnClaimEnd() {}

protected:
    void Awake() override;

private:
    engine::Event<const engine::AnimationEvent&>::Handle _sound, _claimEnd;
};

// One gift's reveal on the quest screen: the pictures and amounts of its
// rewards, and the clip "DailyQuestClaim<n>" for n rewards. `rewardSprites`
// are the pictures by item type number; a wheel ticket takes the fifth.
//   {"type": "DailyQuestRewardPanel", "animator": "Visual", "rewardImages": ["Rewards/Reward1/Icon", ...],
//    "rewardTexts": ["Rewards/Reward1/Amount", ...], "rewardSprites": [sprite, ...]}
class DailyQuestRewardPanel : public engine::Component {
public:
    void PrepareForPlay(std::span<const RewardData> rewards);
    void Play(int rewardCount);
    // The reveal has played: the panel goes.
    void OnClaimEnd();

    void Deserialize(const nlohmann::json& data) override;
    void Serialize(nlohmann::json& out) const override;

private:
    engine::ChildRef<engine::Animator> animator;
    std::vector<engine::ChildRef<engine::Image>> rewardImages;
    std::vector<engine::ChildRef<engine::Text>> rewardTexts;
    std::vector<engine::Sprite> rewardSprites;
    nlohmann::json _fields = nlohmann::json::object();
};

}  // namespace quorlin
