#pragma once
#include <string>
#include <vector>

#include "game/Modules/Analytics/ParameterDictionary.h"
#include "game/Modules/UI/BaseScreenParameters.h"
#include "game/Modules/Utility/Collectible/CollectibleData.h"
#include "game/Modules/Utility/Inventory/RewardData.h"

namespace quorlin {

// What the level controller opens the level-complete screen with, per win.
class LeagueLevelSuccessScreenParameters : public BaseScreenParameters {
public:
    float _multiplierAmount = 1;
    RewardData _rewardData;  // the level's coins, already granted delayed
    std::vector<CollectibleData> _gainedCollectibles;
    std::string GameEndType = "success";
    // The win's LevelSuccess dictionary.
    ParameterDictionary levelSuccessParameters;

    // The screen could not open: the held coins are released and the win's
    // flow still completes, so the level does not wait for ever.
    void OnScreenDropped() override;
};

}  // namespace quorlin
