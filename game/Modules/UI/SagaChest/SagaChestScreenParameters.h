/*
 * Carries the rewards and the completion action to the chest screen; if the screen is dropped
 * before it opens, onComplete is taken out and run once.
 */
#pragma once
#include <functional>
#include <vector>

#include "engine/Object.h"
#include "game/Modules/UI/BaseScreenParameters.h"
#include "game/Modules/Utility/Inventory/RewardData.h"

namespace quorlin {

class SagaChest2;

class SagaChestScreenParameters : public BaseScreenParameters {
public:
    std::function<void()> onComplete;
    std::vector<RewardData> freeRewards;
    std::vector<RewardData> adRewards;
    // The path's chest; the screen shows its own.
    engine::Tracked<SagaChest2> SagaChest;

    void OnScreenDropped() override;
};

}  // namespace quorlin
