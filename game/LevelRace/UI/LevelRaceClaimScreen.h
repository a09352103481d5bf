#pragma once
#include <functional>
#include <vector>

#include "game/Modules/UI/BaseScreen.h"
#include "game/Modules/UI/BaseScreenParameters.h"
#include "game/Modules/Utility/Inventory/RewardData.h"

namespace quorlin {

struct LevelRaceClaimScreenParameters : BaseScreenParameters {
    int order = 0;  // the player's place, 0 to 2
    std::vector<RewardData> rewards;
    std::function<void()> onComplete;

    void OnScreenDropped() override {
        auto done = std::move(onComplete);
        onComplete = nullptr;
        if (done) done();
    }
};

// The prize of places 1 to 3: the place's chest opens and shows the
// rewards granted (held) on the end leaderboard; Continue appears when the
// chest is open. Parts: "EndText", "Chests/0" .. "Chests/2" (each a
// LevelRaceClaimChest), "ContinueContainer" (with "ContinueButton").
class LevelRaceClaimScreen : public BaseScreen {
public:
    void PrepareOnce() override;
    void Prepare(const std::shared_ptr<BaseScreenParameters>& parameters) override;
    void HideScreen(const std::string& source) override;
    using BaseScreen::HideScreen;
    void OnDroppedBySceneChange() override;
    void OnContinue();

private:
    void OnChestEnd();
    std::function<void()> _onComplete;
};

}  // namespace quorlin
