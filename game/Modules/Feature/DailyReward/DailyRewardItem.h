#pragma once
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/AnimationClip.h"
#include "engine/ChildRef.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "game/Modules/Feature/DailyReward/DailyRewardData.h"

namespace engine {
class Animator;
class Button;
class Text;
class Transform;
}  // namespace engine

namespace quorlin {

// One day of the login calendar: its day label, its amount, its look (claimed,
// today's, later) and its claim. The claim completes once, on the clip's
// "OnClaimEnd" event or, should the clip lack it, when the clip has played.
//   {"type": "DailyRewardItem", "dayText": "DayText", "animator": "Visual", "burstAnimator": "Burst",
//    "coinTexts": ["Visual/Amount"], "claimButton": "ClaimButton", "todayMark": "TodayGlow",
//    "claimedMark": "ClaimedMark"}
class DailyRewardItem : public engine::Component {
public:
    void Prepare(int day, int diff, const DailyRewardItemData& data);
    void Claim(std::function<void()> onComplete);
    void OnClaimEnd();

    engine::Button* ClaimButton() const;
    bool IsGiftBox() const { return isGiftBox; }
    bool IsLife() const { return isLife; }

    void Deserialize(const nlohmann::json& data) override;
    void Serialize(nlohmann::json& out) const override;

protected:
    void OnDestroy() override;

private:
    engine::Animator* Animator() const;
    void PlayState(const std::string& state);
    void PlayState(engine::Animator* animator, const std::string& state);
    void SetMarks(bool today, bool claimed);

    engine::ChildRef<engine::Text> dayText;
    engine::ChildRef<engine::Animator> animator;
    // The seventh day's burst behind its box (optional).
    engine::ChildRef<engine::Animator> burstAnimator;
    std::vector<engine::ChildRef<engine::Text>> coinTexts;
    engine::ChildRef<engine::Button> claimButton;
    // Shown on today's day and on days already claimed in this cycle (optional).
    engine::ChildRef<engine::Transform> todayMark;
    engine::ChildRef<engine::Transform> claimedMark;
    bool isGiftBox = false;
    bool isLife = false;
    std::function<void()> onClaimComplete;
    engine::Event<const engine::AnimationEvent&>::Handle _claimEnd;
};

}  // namespace quorlin
