#pragma once
#include "game/Modules/Utility/MenuFlow/IFlowItem.h"

namespace quorlin {

// After a win with a streak, the menu's win-streak bar fills its stage and
// sends its badge to the gauge; the step ends when the badge has landed.
// Otherwise (or without a bar in the menu) it completes at once.
class WinStreakMultiplierFlowItem : public IFlowItem {
public:
    explicit WinStreakMultiplierFlowItem(bool afterWin) : isAfterWin(afterWin) {}
    void Process(Completion onComplete) override;

private:
    bool isAfterWin = false;
};

}  // namespace quorlin
