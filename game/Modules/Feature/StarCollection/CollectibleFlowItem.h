#pragma once
#include "game/Modules/Utility/MenuFlow/IFlowItem.h"

namespace quorlin {

// The menu flow's step in which the collectibles of the last won level fly
// to their bars (the first member of the group that runs side by side). It
// completes when the last collectible has arrived and its bar has shown the
// gain, at once when nothing was collected or no collectible waits.
class CollectibleFlowItem : public IFlowItem {
public:
    void Process(Completion onComplete) override;
    // Nothing calls it; the play button could wait for the earned rewards.
    static bool IsPlayButtonInteractable();
};

}  // namespace quorlin
