#pragma once
#include <vector>

#include "game/Game/LevelType.h"
#include "game/Modules/Utility/Inventory/RewardData.h"

namespace quorlin {

// One row of the levels index: the level file it describes, its difficulty
// class and its rewards (the first is the coin reward of the level-complete screen).
struct LevelInfo {
    int level_index = 0;
    int stage_count = 1;
    LevelType level_type = LevelType::Normal;
    std::vector<RewardData> reward_data;
};

}  // namespace quorlin
