#pragma once
#include <functional>

#include <nlohmann/json_fwd.hpp>

#include "game/Modules/Feature/WinStreakEvent/WinStreakEventData.h"
#include "game/Modules/UI/BaseScreen.h"

namespace quorlin {

struct WinStreakEventRewardScreenParameters : BaseScreenParameters {
    WinStreakRewardData rewardData;
    std::function<void()> onComplete;
    void OnScreenDropped() override;
};

// A prize stage's share: the grand or halfway prize, the coins of one
// share (released into the counters here: they were granted held when the
// stage was reached), the player's avatar and the bots sharing it.
// Parts: "BigPrize", "HalfPrize", "WinnerText", "AmountText", "PlayerAvatar",
// "BotAvatars/0" .. (AvatarVisualUpdaters), "ClaimButton".
class WinStreakEventRewardScreen : public BaseScreen {
public:
    static constexpr const char* GrandText = "You're sharing the Grand Prize with {0} winners!";
    static constexpr const char* HalfwayText = "You're sharing the Halfway Prize with {0} winners!";

    void PrepareOnce() override;
    void Prepare(const std::shared_ptr<BaseScreenParameters>& parameters) override;
    void OnDroppedBySceneChange() override;
    void Deserialize(const nlohmann::json& data) override;
    void OnClaim();

    float inputBlockDuration = 1.0f;

private:
    std::function<void()> _onComplete;
};

}  // namespace quorlin
