#pragma once
#include <functional>

namespace quorlin {

// One step of the menu flow. Process does the step's work and calls
// onComplete exactly once when it is done: at once when it has nothing to
// show, or after its screen closes or its animation ends.
class IFlowItem {
public:
    using Completion = std::function<void()>;
    virtual ~IFlowItem() = default;
    virtual void Process(Completion onComplete) = 0;
    // Only composites that pick one child ask this.
    virtual bool ShouldProcess(bool /*isAfterWin*/) { return true; }
};

}  // namespace quorlin
