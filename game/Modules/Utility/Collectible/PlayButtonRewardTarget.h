#pragma once
#include "game/Modules/Utility/Collectible/AnimatedRewardTarget.h"

namespace quorlin {

// The Play button: replays its animation when a sequence has landed.
class PlayButtonRewardTarget : public AnimatedRewardTarget {
public:
    void OnSingleComplete(InventoryItemType) override {}
    void OnSequenceComplete(InventoryItemType itemType) override;
};

}  // namespace quorlin
