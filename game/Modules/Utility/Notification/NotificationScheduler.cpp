/*
 * Ties the focus events to the notification helper. Losing focus passes one list by reference
 * through the subscribers of scheduleTriggered and then schedules what they appended; gaining
 * focus cancels it.
 */
#include "game/Modules/Utility/Notification/NotificationScheduler.h"

#include "engine/Statics.h"
#include "game/Modules/Utility/Focus/FocusHelper.h"
#include "game/Modules/Utility/Notification/NotificationHelper.h"

namespace quorlin {
namespace {
struct State {
    engine::Event<std::vector<NotificationContent>&> scheduleTriggered;
    engine::Subscriptions focus;
};
State& S() { return engine::StaticState<State>::Get(); }

void OnFocusLost() {
    if (!NotificationHelper::AuthorizationFinished()) return;
    std::vector<NotificationContent> list;
    S().scheduleTriggered.Invoke(list);
    // Ids follow the order in the list and start over at each loss of focus, so an entry's id
    // depends on how many were appended before it.
    int id = 0;
    for (const NotificationContent& n : list)
        NotificationHelper::ScheduleNotification(++id, n.Title, n.Description, n.DelayDays, n.DelayHours,
                                                 n.DelayMinutes, n.DelaySeconds);
}
}  // namespace

void NotificationScheduler::Setup() {
    // Dropping the old subscriptions first lets Setup run again without handling each focus event
    // twice.
    S().focus.Clear();
    S().focus.Add(FocusHelper::OnFocusLost().Subscribe(&OnFocusLost));
    S().focus.Add(FocusHelper::OnFocusGained().Subscribe(&NotificationHelper::CancelAllNotifications));
}

engine::Event<std::vector<NotificationContent>&>& NotificationScheduler::OnNotificationScheduleTriggered() {
    return S().scheduleTriggered;
}

}  // namespace quorlin
