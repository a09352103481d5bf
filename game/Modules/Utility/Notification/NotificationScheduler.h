#pragma once
#include <vector>

#include "engine/Event.h"
#include "game/Modules/Utility/Notification/NotificationContent.h"

namespace quorlin {

// Rebuilds the schedule at every loss of focus from what its contributors
// append, numbering the notifications from 1, and cancels everything when
// focus comes back. Nothing is scheduled before the permission step has run.
class NotificationScheduler {
public:
    // Start-up hook before the first scene: subscribes to the focus events.
    static void Setup();
    static engine::Event<std::vector<NotificationContent>&>& OnNotificationScheduleTriggered();
};

}  // namespace quorlin
