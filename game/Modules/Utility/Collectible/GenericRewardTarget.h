#pragma once
#include "game/Modules/Utility/Collectible/RewardTarget.h"

namespace quorlin {

// A reward target that only marks where rewards land.
class GenericRewardTarget : public RewardTarget {
public:
    void OnSingleComplete(InventoryItemType) override {}
    void OnSequenceComplete(InventoryItemType) override {}
};

}  // namespace quorlin
