/*
 * Lays out the reminder slots on the local wall clock and turns each into a delay in seconds from
 * now. Init hooks AddDailyReminders to the scheduler's event; for each slot it lets subscribers of
 * dailyTriggered fill a list first and takes a default text only when that list stays empty.
 */
#include "game/Modules/Utility/Notification/DailyReminderHelper.h"

#include <cstdint>
#include <string>

#include "engine/Clock.h"
#include "engine/Statics.h"
#include "game/Modules/Utility/Notification/DailyReminderData.h"
#include "game/Modules/Utility/Notification/NotificationScheduler.h"
#include "game/Modules/Utils/DateTimeUtils.h"

namespace quorlin {
namespace {
struct State {
    engine::Event<std::vector<NotificationContent>&, int, int> dailyTriggered;
    engine::Event<std::vector<NotificationContent>&>::Handle scheduler;
};
State& S() { return engine::StaticState<State>::Get(); }

// Rounds down where plain division rounds toward zero: FloorDiv(-1, 86400) is -1, not 0.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// The instant at which the local clock shows `localSeconds` (seconds since
// 1970 on the local wall clock). The offset is the one in force at that
// instant, which may differ from today's across a daylight-saving change.
int64_t LocalWallToUtc(int64_t localSeconds, int offsetNow) {
    // Today's offset finds an instant near the target, and the offset there gives the result. With
    // 3600 now and 7200 at the target, guess is 7200 and the result is localSeconds - 7200.
    const int guess = engine::Clock::LocalOffsetSecondsAt(localSeconds - offsetNow);
    return localSeconds - engine::Clock::LocalOffsetSecondsAt(localSeconds - guess);
}
}  // namespace

void DailyReminderHelper::Init() {
    S().scheduler = NotificationScheduler::OnNotificationScheduleTriggered().Subscribe(&AddDailyReminders);
}

engine::Event<std::vector<NotificationContent>&, int, int>& DailyReminderHelper::OnDailyNotificationTriggered() {
    return S().dailyTriggered;
}

void DailyReminderHelper::AddDailyReminders(std::vector<NotificationContent>& notifications) {
    const int64_t now = DateTimeUtils::GetSecondsSinceEpochUTC();
    const int offsetNow = engine::Clock::LocalOffsetSecondsAt(now);
    const int64_t todayLocal = FloorDiv(now + offsetNow, DateTimeUtils::DAY_SECONDS) * DateTimeUtils::DAY_SECONDS;
    const int playedDays = DateTimeUtils::GetPlayedDayCount();
    constexpr int entries = 7;
    for (int day = 0; day < ReminderDays; ++day) {
        const int hour = ReminderHour;
        const int64_t target =
            LocalWallToUtc(todayLocal + int64_t{day} * DateTimeUtils::DAY_SECONDS + hour * 3600, offsetNow);
        const int delay = static_cast<int>(target - now);
        // At 18:30 the slot is 5400 seconds away, under 7200, so today is left out; after 20:00
        // the delay is negative and is caught here too.
        if (day == 0 && delay < MinimumDelaySeconds) continue;
        std::vector<NotificationContent> slot;
        S().dailyTriggered.Invoke(slot, day, hour);
        if (slot.empty()) {
            // With 10 played days, day 5 gives 15 % 7 = 1. Adding entries before the second
            // remainder keeps the index in 0 to 6 even for a negative sum.
            const int index = ((day + playedDays) % entries + entries) % entries;
            const auto& [title, text] = DailyReminderData::NotificationData[static_cast<size_t>(index)];
            notifications.push_back(NotificationContent{std::string(title), std::string(text), 0, 0, 0, delay});
            continue;
        }
        // A contributor decides the texts; the slot decides the time.
        for (const NotificationContent& n : slot)
            notifications.push_back(NotificationContent{n.Title, n.Description, 0, 0, 0, delay});
    }
}

}  // namespace quorlin
