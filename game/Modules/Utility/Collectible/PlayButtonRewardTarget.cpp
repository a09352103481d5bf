/*
 * Stops the inherited clip player before playing it, so that a clip still running starts over.
 */
#include "game/Modules/Utility/Collectible/PlayButtonRewardTarget.h"

#include "engine/Animation.h"

namespace quorlin {

void PlayButtonRewardTarget::OnSequenceComplete(InventoryItemType) {
    if (auto* animation = targetAnimation.Get()) {
        animation->Stop();
        animation->Play();
    }
}

}  // namespace quorlin
