#pragma once
#include "game/Modules/Utility/MenuFlow/IFlowItem.h"

namespace quorlin {

// The menu flow's rate-us step: opens the prompt when it is due (after a win
// or not), and the flow goes on once the prompt is done with.
class RateUsFlowItem : public IFlowItem {
public:
    void Process(Completion onComplete) override;
};

}  // namespace quorlin
