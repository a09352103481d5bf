#pragma once
#include "game/Modules/Utility/MenuFlow/IFlowItem.h"

namespace quorlin {

// The point of the flow where the menu takes input again: it completes at
// once, and the flow manager removes its input blocker once it has run it.
class EnableInputFlowItem : public IFlowItem {
public:
    void Process(Completion onComplete) override;
};

}  // namespace quorlin
