#pragma once
#include "game/Modules/Utility/MenuFlow/IFlowItem.h"

namespace quorlin {

// After a win, launches the factor tokens waiting for the gauge and
// completes when the last has landed; with none, or not after a win, at once.
class MultiplierFlowItem : public IFlowItem {
public:
    explicit MultiplierFlowItem(bool isAfterWin) : afterWin(isAfterWin) {}
    void Process(Completion onComplete) override;

private:
    bool afterWin = false;
};

}  // namespace quorlin
