#pragma once
#include "game/Modules/Utility/MenuFlow/DynamicFlowEvent.h"
#include "game/Modules/Utility/MenuFlow/IFlowItem.h"

namespace quorlin {

// A flow item whose first pop-up after an application start may be held
// back (the tournament, level-race and win-streak-event items derive from
// it). A held item completes without showing anything; the feature's menu
// button releases it through DynamicFlowSystem::ShouldProcessTheFlow.
class DynamicFlowItem : public IFlowItem {
public:
    // Start-up hook before the first scene loads: the level at start.
    static void Init();
    static int AppOpenLevel();

    virtual DynamicFlowEvent eventType() const = 0;
    bool ShouldProcess(bool isAfterWin) override = 0;
    // Whether one of the feature's introduction levels lies between the next
    // level and maxLevel, and which is the first.
    virtual bool InFTUETillLevel(int maxLevel, int& firstFTUElevel) = 0;

    // The hold decision; the derived items call it first in their Process.
    bool IsReadyToProcess(bool isAfterWin);

private:
    void Prepare(bool shouldProcess);
};

}  // namespace quorlin
