#pragma once
#include "game/Modules/Utility/MenuFlow/DynamicFlowItem.h"

namespace quorlin {

// The menu flow's tournament step: an ended tournament shows its
// leaderboard with Claim; a new ladder or one back from a break opens the
// intro.
class TournamentFlowItem : public DynamicFlowItem {
public:
    DynamicFlowEvent eventType() const override { return DynamicFlowEvent::Tournament; }
    bool ShouldProcess(bool isAfterWin) override;
    bool InFTUETillLevel(int maxLevel, int& firstFTUElevel) override;
    void Process(Completion onComplete) override;
};

}  // namespace quorlin
