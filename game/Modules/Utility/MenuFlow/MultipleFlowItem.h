#pragma once
#include <memory>
#include <vector>

#include "game/Modules/Utility/MenuFlow/IFlowItem.h"

namespace quorlin {

// Starts all its children at once and completes when every one of them has.
class MultipleFlowItem : public IFlowItem {
public:
    explicit MultipleFlowItem(std::vector<std::shared_ptr<IFlowItem>> flowItems);
    void Process(Completion onComplete) override;
    const std::vector<std::shared_ptr<IFlowItem>>& Items() const { return _flowItems; }

private:
    std::vector<std::shared_ptr<IFlowItem>> _flowItems;
};

}  // namespace quorlin
