#pragma once
#include <vector>

#include "game/Modules/Feature/DailyReward/DailyRewardData.h"
#include "game/Modules/Utility/Persistence/PersistedItem.h"

namespace quorlin {

// The daily login reward: from level 7 on, the first menu visit of each UTC
// day offers the next day of a seven-day cycle. Missed days neither reset nor
// skip the cycle; the day after the last claimed one always comes next.
class DailyRewardHelper {
public:
    static constexpr int MIN_LEVEL = 7;
    static constexpr int CycleLength = 7;

    struct PersistedTypes {
        // UTC day number of the last claim.
        static inline const PersistedItem<int> DailyRewardLastClaimDate{"DailyRewardLastClaimDate", 0};
        // Cycle index 0..6 of the last claimed day; -1 before the first claim.
        static inline const PersistedItem<int> LastClaimedDailyRewardIndex{"LastClaimedDailyRewardIndex", -1};
    };

    // Level 7 reached, a usable table, and today's UTC day above the stored
    // claim day: a clock moved back (or a stored future day) never pays twice.
    static bool ShouldGetDailyReward();
    // The cycle index 0..6 that the next claim takes.
    static int GetDailyRewardDayToClaim();
    // Stores today's UTC day and the claimed index.
    static void OnClaim(int rewardIndex);
    // The table's seven entries; empty while the table is missing or short.
    static const std::vector<DailyRewardItemData>& GetDailyRewardItems();
    // The table named by DailyRewardJson, read again when that value changes.
    static const DailyRewardData& Data();
};

}  // namespace quorlin
