/*
 * Plays the inherited clip player at each single arrival, or nothing when there is none.
 */
#include "game/Modules/Utility/Collectible/CoinBarRewardTarget.h"

#include "engine/Animation.h"

namespace quorlin {

void CoinBarRewardTarget::OnSingleComplete(InventoryItemType) {
    if (auto* animation = targetAnimation.Get()) animation->Play();
}

}  // namespace quorlin
