/*
 * Asks the children in list order and hands the flow's completion to a single chosen item, whose
 * own report then moves the flow on.
 */
#include "game/Modules/Utility/MenuFlow/ProcessFirstFlowItem.h"

#include <utility>

namespace quorlin {

ProcessFirstFlowItem::ProcessFirstFlowItem(bool isAfterWin, std::vector<std::shared_ptr<IFlowItem>> flowItems,
                                           std::shared_ptr<IFlowItem> finalItem)
    : _isAfterWin(isAfterWin), _flowItems(std::move(flowItems)), _finalItem(std::move(finalItem)) {}

void ProcessFirstFlowItem::Process(Completion onComplete) {
    for (const auto& item : _flowItems) {
        if (item && item->ShouldProcess(_isAfterWin)) {
            // The completion is moved out here, so the loop must not go on to another child.
            item->Process(std::move(onComplete));
            return;
        }
    }
    if (_finalItem) {
        _finalItem->Process(std::move(onComplete));
        return;
    }
    if (onComplete) onComplete();
}

}  // namespace quorlin
