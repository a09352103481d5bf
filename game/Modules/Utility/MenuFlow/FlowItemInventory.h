#pragma once
#include <memory>
#include <vector>

#include "game/Modules/Utility/MenuFlow/IFlowItem.h"

namespace quorlin {

// The menu flow's list, built anew at every Menu load. Items of features
// that the game does not have are left out, so the flow never waits on them.
class FlowItemInventory {
public:
    static std::vector<std::shared_ptr<IFlowItem>> GetFlowItems(bool isAfterWin);

    // Which of the x2 multiplier pop-up and the level-race pop-up the
    // pop-up group asks first at a level: blocks of six levels from level 17
    // alternate, with q = (level - 17) / 6 truncated toward zero; an odd q
    // (-1 included) asks the multiplier first. The block around 17 is eleven
    // levels long because of the truncation.
    static bool IsMultiplierPopUpFirst(int levelIndex);
};

}  // namespace quorlin
