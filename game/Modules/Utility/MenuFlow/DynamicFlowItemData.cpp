/*
 * Serves one fixed table, built on the first call and then shared by reference, with all three
 * events switched on.
 */
#include "game/Modules/Utility/MenuFlow/DynamicFlowItemData.h"

namespace quorlin {

const std::map<DynamicFlowEvent, bool>& DynamicFlowItemData::DynamicFlowsStatuses() {
    static const std::map<DynamicFlowEvent, bool> statuses{
        {DynamicFlowEvent::LevelRace, true},
        {DynamicFlowEvent::WinStreak, true},
        {DynamicFlowEvent::Tournament, true},
    };
    return statuses;
}

}  // namespace quorlin
