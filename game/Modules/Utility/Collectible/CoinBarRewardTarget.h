#pragma once
#include "game/Modules/Utility/Collectible/AnimatedRewardTarget.h"

namespace quorlin {

// The coin bar: bumps for every coin that lands.
class CoinBarRewardTarget : public AnimatedRewardTarget {
public:
    void OnSingleComplete(InventoryItemType itemType) override;
    void OnSequenceComplete(InventoryItemType) override {}
};

}  // namespace quorlin
