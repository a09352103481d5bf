#pragma once
#include "game/Modules/Utility/MenuFlow/IFlowItem.h"

namespace quorlin {

// The menu flow's subscription step: after a win on a subscription level,
// for a player without no-ads and without the monthly subscription, the
// subscription screen pops up and the flow goes on when it closes.
class SubscriptionFlowItem : public IFlowItem {
public:
    explicit SubscriptionFlowItem(bool isAfterWin) : afterWin(isAfterWin) {}
    void Process(Completion onComplete) override;

private:
    bool afterWin;
};

}  // namespace quorlin
