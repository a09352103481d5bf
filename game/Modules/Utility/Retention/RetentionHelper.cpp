/*
 * Fixes the install moment on the first run and from then on derives the days since install from
 * it. Start and focus gain both lead to SendRetentionEvent, which sends nothing unless the day is
 * a target and differs from the last one sent.
 */
#include "game/Modules/Utility/Retention/RetentionHelper.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/Statics.h"
#include "game/Modules/Analytics/AnalyticsManager.h"
#include "game/Modules/Utility/Backend/NuboIdHelper.h"
#include "game/Modules/Utility/Focus/FocusHelper.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"
#include "game/Modules/Utils/DateTimeUtils.h"
#include "sdk/Attribution/AttributionSdk.h"

namespace quorlin {
namespace {
using Keys = RetentionHelper::PersistedTypes;

struct State {
    engine::Event<>::Handle focus;
};
State& S() { return engine::StaticState<State>::Get(); }
}  // namespace

void RetentionHelper::Initialize() {
    // The default -1 means no install day is stored yet; later runs keep the first one.
    if (PersistenceManager::Get(Keys::InstallDayUTC) == -1) {
        PersistenceManager::Set(Keys::InstallDayUTC, DateTimeUtils::GetDayUTC());
        PersistenceManager::Set(Keys::InstallDateUTC, DateTimeUtils::GetSecondsSinceEpochUTC());
    }
    S().focus = FocusHelper::OnFocusGained().Subscribe(&SendRetentionEvent);
    SendRetentionEvent();
}

void RetentionHelper::SendRetentionEvent() {
    const int day = GetCohortDay();
    // The stored value is a cohort day, not a calendar day, so it compares directly with day.
    if (day == PersistenceManager::Get(Keys::LastRetentionSendDayUTC)) return;
    if (std::find(std::begin(retentionTargets), std::end(retentionTargets), day) == std::end(retentionTargets)) return;
    const std::string name = fmt::format("rt{0}", day);
    const std::string userId = NuboIdHelper::GetID();
    sdk::AttributionSdk::SendEvent(name, {});
    PersistenceManager::Set(Keys::LastRetentionSendDayUTC, day);
    sdk::AttributionSdk::SendEvent(name, {{"user_id", userId}});
    AnalyticsManager::SendEvent(name, {{"user_id", userId}});
}

int RetentionHelper::GetCohortDay() {
    return DateTimeUtils::GetDayUTC() - PersistenceManager::Get(Keys::InstallDayUTC);
}

// Counts full days, not midnights: installed at 23:00 and asked at 01:00, this gives 0 while
// GetCohortDay gives 1.
int RetentionHelper::GetRelativeCohortDay() {
    return (DateTimeUtils::GetSecondsSinceEpochUTC() - PersistenceManager::Get(Keys::InstallDateUTC)) /
           DateTimeUtils::DAY_SECONDS;
}

}  // namespace quorlin
