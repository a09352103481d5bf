#pragma once
#include "game/Modules/Utility/MenuFlow/IFlowItem.h"

namespace quorlin {

// The menu step that introduces the free chest once the feature is open.
class FreeChestFlowItem : public IFlowItem {
public:
    void Process(Completion onComplete) override;
};

}  // namespace quorlin
