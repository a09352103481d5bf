#pragma once
#include "game/Modules/Utility/MenuFlow/IFlowItem.h"

namespace quorlin {

// The menu flow's limited-time offer step: after a win at the offer's open
// level and every sixth level from 5 while the offer is active, its screen
// opens (source "flow") and the flow goes on when the player closes it.
class LimitedTimeOfferFlowItem : public IFlowItem {
public:
    explicit LimitedTimeOfferFlowItem(bool isAfterWin) : _isAfterWin(isAfterWin) {}
    void Process(Completion onComplete) override;

private:
    bool _isAfterWin;
};

}  // namespace quorlin
