#pragma once
#include "game/Modules/Feature/DailyReward/DailyRewardHelper.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"
#include "game/Modules/Utils/DateTimeUtils.h"

namespace quorlin::test {

// A player who has claimed today's login calendar: the menu flow then opens
// no calendar this UTC day, so a test of other menu steps sees only its own.
inline void DailyRewardClaimedToday() {
    PersistenceManager::Set(DailyRewardHelper::PersistedTypes::DailyRewardLastClaimDate, DateTimeUtils::GetDayUTC());
}

}  // namespace quorlin::test
