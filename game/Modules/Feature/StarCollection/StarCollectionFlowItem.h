#pragma once
#include "game/Modules/Utility/MenuFlow/IFlowItem.h"

namespace quorlin {

// The menu flow's offer of a new star-collection event: while the collection
// is open and the stored event's slot has passed, the intro screen starts
// the new one; the flow goes on when the collection screen after it closes.
class StarCollectionFlowItem : public IFlowItem {
public:
    void Process(Completion onComplete) override;
};

}  // namespace quorlin
