#pragma once
#include "game/Modules/Utility/MenuFlow/DynamicFlowItem.h"

namespace quorlin {

// The balloon run's menu step: the intro when the event invites the player
// (first time, its loop levels, after a lost run, once a day, the night
// run after a won day run).
class WinStreakEventFlowItem : public DynamicFlowItem {
public:
    explicit WinStreakEventFlowItem(bool isAfterWin) : _isAfterWin(isAfterWin) {}
    DynamicFlowEvent eventType() const override { return DynamicFlowEvent::WinStreak; }
    bool ShouldProcess(bool isAfterWin) override;
    bool InFTUETillLevel(int maxLevel, int& firstFTUElevel) override;
    void Process(Completion onComplete) override;

private:
    bool _isAfterWin;
};

}  // namespace quorlin
