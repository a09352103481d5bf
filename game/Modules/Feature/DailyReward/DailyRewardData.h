#pragma once
#include <vector>

#include "game/Modules/Utility/Inventory/RewardData.h"

namespace quorlin {

// One day of the login calendar. In JSON: {"day", "isGiftBox", "reward"};
// "day" is the author's count and is not read.
struct DailyRewardItemData {
    int day = 0;
    // Shown as a gift box instead of coins.
    bool isGiftBox = false;
    RewardData reward;
};

// The calendar's table: entry i is the reward of cycle day i + 1.
struct DailyRewardData {
    std::vector<DailyRewardItemData> data;
};

}  // namespace quorlin
