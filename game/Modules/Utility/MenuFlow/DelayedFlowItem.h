#pragma once
#include <memory>

#include "game/Modules/Utility/MenuFlow/IFlowItem.h"

namespace quorlin {

// Runs its item after a delay of real time (the time scale does not stretch
// it), handing on the same completion.
class DelayedFlowItem : public IFlowItem {
public:
    DelayedFlowItem(std::shared_ptr<IFlowItem> flowItem, float delay);
    void Process(Completion onComplete) override;
    float Delay() const { return delay; }
    const std::shared_ptr<IFlowItem>& Item() const { return flowItem; }

private:
    std::shared_ptr<IFlowItem> flowItem;
    float delay = 0;
};

}  // namespace quorlin
