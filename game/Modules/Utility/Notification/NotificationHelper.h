#pragma once
#include <functional>
#include <string>

#include "game/Modules/Utility/Initializer/IInitializable.h"

namespace quorlin {

// The program's side of the local-notification service: the notification
// permission asked at start, the channel "com.nubo.notifications" (registered
// on the first scheduling of a run), and single notifications by id.
class NotificationHelper : public IInitializable {
public:
    static constexpr const char* ChannelId = "com.nubo.notifications";
    static constexpr const char* Permission = "android.permission.POST_NOTIFICATIONS";

    // Start-up hook before the first scene: registers the item
    // LocalNotification (awaits nothing, holds the loading screen).
    static void AddSelf();
    // Asks for the permission when it is not held, without waiting for the
    // answer, then completes.
    void Initialize(std::function<void(InitializableType)> callback) override;
    // Set once the permission step has run.
    static bool AuthorizationFinished();

    // Fires days + hours + minutes + seconds from now. A failure is logged and
    // nothing else happens.
    static void ScheduleNotification(int notificationId, const std::string& notificationTitle,
                                     const std::string& notificationText, int days, int hours, int minutes,
                                     int seconds);
    static void CancelNotification(int notificationId);
    static void CancelAllNotifications();
};

}  // namespace quorlin
