#pragma once
#include "game/Modules/Utility/MenuFlow/IFlowItem.h"

namespace quorlin {

// The menu flow's step after a won chest level: the chest screen with that
// level's chest.
class SagaChestFlowItem : public IFlowItem {
public:
    explicit SagaChestFlowItem(bool afterWin) : isAfterWin(afterWin) {}
    void Process(Completion onComplete) override;

private:
    bool isAfterWin = false;
};

}  // namespace quorlin
