#pragma once
#include "game/Modules/Utility/MenuFlow/IFlowItem.h"

namespace quorlin {

// The menu flow's login calendar: shown on the first menu visit of each UTC
// day from level 7; the flow goes on when the day is claimed.
class DailyRewardFlowItem : public IFlowItem {
public:
    void Process(Completion onComplete) override;
};

}  // namespace quorlin
