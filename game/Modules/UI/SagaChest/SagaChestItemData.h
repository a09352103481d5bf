#pragma once
#include <vector>

#include "game/Modules/Utility/Inventory/RewardData.h"

namespace quorlin {

// The chest of one level: what it gives at once and what it offers for a
// rewarded advertisement.
struct SagaChestItemData {
    int level = 0;
    std::vector<RewardData> free_rewards;
    std::vector<RewardData> ad_rewards;
};

}  // namespace quorlin
