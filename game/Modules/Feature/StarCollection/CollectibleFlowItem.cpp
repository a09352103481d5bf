#include "game/Modules/Feature/StarCollection/CollectibleFlowItem.h"

#include "game/Modules/Feature/StarCollection/StarCollectionBar.h"
#include "game/Modules/Feature/StarCollection/StarCollectionHelper.h"
#include "game/Modules/Utility/Collectible/CollectibleHelper.h"

namespace quorlin {

void CollectibleFlowItem::Process(Completion onComplete) {
    if (StarCollectionHelper::GetLastAddedProgress() == 0) {
        if (onComplete) onComplete();
        return;
    }
    if (CollectibleHelper::CollectibleExists(onComplete)) return;
    // No bar took the stars: what they earned still reaches the reward screen.
    StarCollectionBar::HandOverGain();
    if (onComplete) onComplete();
}

bool CollectibleFlowItem::IsPlayButtonInteractable() { return !StarCollectionHelper::IsRewardWon(); }

}  // namespace quorlin
