#pragma once
#include "game/Modules/Utility/MenuFlow/IFlowItem.h"

namespace quorlin {

// The saga path's step after a won level: the path moves on by one level.
// Without a win there is nothing to show.
class SagaProgressFlowItem : public IFlowItem {
public:
    void Process(Completion onComplete) override;
    bool DoesEnableInput() const { return true; }
};

}  // namespace quorlin
