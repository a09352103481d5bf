#pragma once
#include "game/Modules/Utility/MenuFlow/DynamicFlowItem.h"

namespace quorlin {

// The race's menu step: after the win that reaches the open level the
// intro; an ended race its end leaderboard, then the intro of the next.
class LevelRaceFlowItem : public DynamicFlowItem {
public:
    explicit LevelRaceFlowItem(bool isAfterWin) : afterWin(isAfterWin) {}
    DynamicFlowEvent eventType() const override { return DynamicFlowEvent::LevelRace; }
    bool ShouldProcess(bool isAfterWin) override;
    bool InFTUETillLevel(int maxLevel, int& firstFTUElevel) override;
    void Process(Completion onComplete) override;

    // The race's introduction levels: the open level, then every sixth from 17.
    static bool InFTUETillLevelFor(int maxLevel, int& firstFTUElevel);

    bool afterWin;
};

// The intro offered again after wins at levels 17, 23, 29, ... while not in
// a race, when the automatic pop-up is switched on.
class LevelRaceFlowItemWithSegmentation : public DynamicFlowItem {
public:
    explicit LevelRaceFlowItemWithSegmentation(bool isAfterWin) : afterWin(isAfterWin) {}
    DynamicFlowEvent eventType() const override { return DynamicFlowEvent::LevelRace; }
    bool ShouldProcess(bool isAfterWin) override;
    bool InFTUETillLevel(int maxLevel, int& firstFTUElevel) override;
    void Process(Completion onComplete) override;

    bool afterWin;
};

}  // namespace quorlin
