#pragma once
#include "engine/Color.h"
#include "engine/Component.h"
#include "game/League/LeagueViewData.h"

namespace engine {
class RectTransform;
}

namespace quorlin {

// The content of one leaderboard row: place, avatar, name, trophies and the
// place's reward. Template parts: "Background" (Image), "Place", "Name",
// "Avatar" (AvatarSetter), "Trophy" (one child "0".."7" per normalized
// league index), "TrophyText", "Reward" (Image with NuboButton), "RewardText".
// The background takes one colour per zone (demotion, stay, promotion) and
// one for the player: {"backgroundColors": ["#..", "#..", "#..", "#.."]},
// the reward icon one sprite per kind: {"rewardSprites": [first, second,
// other booster, coins]}.
class LeagueLeaderboardItemArea : public engine::Component {
public:
    void UpdateUIForPrepare(int changeStatus, int order, const LeagueViewData& data, int coinRewardAmount,
                            int boosterRewardAmount, bool isUser, bool isCompleteScreen);
    void UpdateUI(int order, const LeagueViewData& data, int coinRewardAmount, int boosterRewardAmount, bool isPrev);
    void UpdateBoosterReward(int coinRewardAmount, int boosterRewardAmount, const LeagueViewData& data, int order);
    void ShowTooltip();
    void OnScrollAnimComplete();
    engine::RectTransform* TropyIcon() const;

    void Deserialize(const nlohmann::json& data) override;

protected:
    void Awake() override;

private:
    void SetBackground(int index);
    engine::Color backgroundColors[4] = {
        {0.55f, 0.25f, 0.3f}, {0.3f, 0.27f, 0.45f}, {0.2f, 0.5f, 0.35f}, {0.85f, 0.6f, 0.2f}};
    std::string rewardSprites[4] = {"reward_first", "reward_second", "reward_booster", "coin"};
    int coinRewardAmount = 0;
    int boosterRewardAmount = 0;
};

}  // namespace quorlin
