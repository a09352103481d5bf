#pragma once
#include <array>
#include <map>
#include <vector>

#include "game/Modules/Feature/DailyQuest/DailyQuestId.h"
#include "game/Modules/Utility/Inventory/RewardData.h"

namespace quorlin {

// One quest of a day type: {"star", "questId", "target"}.
struct DailyQuestItemData {
    int star = 0;
    DailyQuestId questId = DailyQuestId::LevelWin;
    int target = 1;
};

struct DailyQuestDayData {
    std::vector<DailyQuestItemData> quests;
};

// "EventData/DailyQuest": the authored day types.
struct DailyQuestData {
    std::vector<DailyQuestDayData> days;
};

// "EventData/DailyQuestParameters".
struct DailyQuestParametersData {
    int openLevel = 0;
    int rewardedStarReward = 0;
    int maxStarCount = 0;
    // Ascending star thresholds of the gifts; the last one completes the day.
    std::vector<int> giftStars;
};

// The day's record, stored whole as one JSON string.
struct DailyQuestPersistedData {
    static constexpr int RowCount = 5;

    int Day = 0;
    int DayIndex = 0;
    std::array<bool, RowCount> ClaimData{};
    int ClaimedStarCount = 0;
    int RewardedUsed = 0;
    std::map<DailyQuestId, int> ProgressData;
};

}  // namespace quorlin
