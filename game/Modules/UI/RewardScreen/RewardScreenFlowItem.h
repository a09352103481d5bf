#pragma once
#include "game/Modules/UI/RewardScreen/RewardScreenType.h"
#include "game/Modules/Utility/MenuFlow/IFlowItem.h"

namespace quorlin {

// The menu flow's step that shows a feature's pending rewards, if any.
class RewardScreenFlowItem : public IFlowItem {
public:
    explicit RewardScreenFlowItem(RewardScreenType type) : _type(type) {}
    void Process(Completion onComplete) override;

private:
    RewardScreenType _type;
};

}  // namespace quorlin
