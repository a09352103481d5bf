#pragma once
#include <memory>
#include <vector>

#include "game/Modules/Utility/MenuFlow/IFlowItem.h"

namespace quorlin {

// Runs only the first child that wants to run (ShouldProcess with the
// after-win flag), else the final item, else completes at once: so one flow
// shows at most one of several competing pop-ups.
class ProcessFirstFlowItem : public IFlowItem {
public:
    ProcessFirstFlowItem(bool isAfterWin, std::vector<std::shared_ptr<IFlowItem>> flowItems,
                         std::shared_ptr<IFlowItem> finalItem = nullptr);
    void Process(Completion onComplete) override;
    const std::vector<std::shared_ptr<IFlowItem>>& Items() const { return _flowItems; }
    const std::shared_ptr<IFlowItem>& FinalItem() const { return _finalItem; }

private:
    bool _isAfterWin = false;
    std::vector<std::shared_ptr<IFlowItem>> _flowItems;
    std::shared_ptr<IFlowItem> _finalItem;
};

}  // namespace quorlin
