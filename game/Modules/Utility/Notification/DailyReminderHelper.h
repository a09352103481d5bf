#pragma once
#include <vector>

#include "engine/Event.h"
#include "game/Modules/Utility/Notification/NotificationContent.h"

namespace quorlin {

// The daily reminder: at each loss of focus, one notification at 20:00 local
// time on each of the next 14 days (today's only when it is at least two
// hours away). Each slot is 20:00 on its own day, also across a change of
// the local offset (daylight saving). A live-ops feature may supply its own
// notifications for a slot; they then replace the default one.
class DailyReminderHelper {
public:
    static constexpr int ReminderHour = 20;
    static constexpr int ReminderDays = 14;
    static constexpr int MinimumDelaySeconds = 7200;

    // Start-up hook after the first scene: subscribes the reminder to the scheduler.
    static void Init();
    // (notifications of the slot, day from today, hour).
    static engine::Event<std::vector<NotificationContent>&, int, int>& OnDailyNotificationTriggered();
    // The scheduler's contributor: appends the reminders of the next 14 days.
    static void AddDailyReminders(std::vector<NotificationContent>& notifications);
};

}  // namespace quorlin
