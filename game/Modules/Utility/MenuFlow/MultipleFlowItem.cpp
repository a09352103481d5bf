#include "game/Modules/Utility/MenuFlow/MultipleFlowItem.h"

#include <utility>

namespace quorlin {
namespace {
// One run's count. Children's completions hold it, not the item, so a child
// that reports after the flow dropped its list touches nothing freed.
struct RunState {
    std::vector<bool> childDone;
    int _completeCount = 0;
    IFlowItem::Completion _onComplete;

    void OnChildComplete(size_t child) {
        // A child that reports twice must not stand in for one still running.
        if (child >= childDone.size() || childDone[child]) return;
        childDone[child] = true;
        if (++_completeCount != static_cast<int>(childDone.size())) return;
        IFlowItem::Completion done = std::move(_onComplete);
        _onComplete = nullptr;
        if (done) done();
    }
};
}  // namespace

MultipleFlowItem::MultipleFlowItem(std::vector<std::shared_ptr<IFlowItem>> flowItems)
    : _flowItems(std::move(flowItems)) {}

void MultipleFlowItem::Process(Completion onComplete) {
    if (_flowItems.empty()) {
        if (onComplete) onComplete();
        return;
    }
    auto run = std::make_shared<RunState>();
    run->childDone.assign(_flowItems.size(), false);
    run->_onComplete = std::move(onComplete);
    // A copy: a child completing inside its Process may end the whole flow.
    const auto children = _flowItems;
    for (size_t i = 0; i < children.size(); ++i) {
        if (!children[i]) {
            run->OnChildComplete(i);
            continue;
        }
        children[i]->Process([run, i] { run->OnChildComplete(i); });
    }
}

}  // namespace quorlin
