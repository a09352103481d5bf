#pragma once
#include <string>

#include "game/Modules/Feature/DailyQuest/DailyQuestId.h"

namespace quorlin {

class DailyQuestConstants {
public:
    // Rewarded star bonuses a day.
    static inline int MaxRewardedWatchCount = 3;
    static int DailyQuestMaxRewardedWatchCount() { return MaxRewardedWatchCount; }

    // The quest's line with its target; "s" follows a target of 2 or more
    // (the wheel's line says "times" whatever the target).
    static std::string GetQuestText(DailyQuestId id, int count);
};

}  // namespace quorlin
