#pragma once
#include <map>

#include "game/Modules/Utility/MenuFlow/DynamicFlowEvent.h"

namespace quorlin {

// Which events take part in the hold; an event missing here does not.
struct DynamicFlowItemData {
    static const std::map<DynamicFlowEvent, bool>& DynamicFlowsStatuses();
};

}  // namespace quorlin
