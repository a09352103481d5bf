#include "game/Modules/Utility/MenuFlow/DelayedFlowItem.h"

#include <utility>

#include "engine/DelayedCall.h"

namespace quorlin {

DelayedFlowItem::DelayedFlowItem(std::shared_ptr<IFlowItem> item, float seconds)
    : flowItem(std::move(item)), delay(seconds) {}

void DelayedFlowItem::Process(Completion onComplete) {
    // The call keeps the child alive: the flow may drop its list meanwhile.
    engine::DelayedCalls::Add(
        delay,
        [child = flowItem, done = std::move(onComplete)]() mutable {
            if (child) {
                child->Process(std::move(done));
            } else if (done) {
                done();
            }
        },
        /*unscaled=*/true);
}

}  // namespace quorlin
