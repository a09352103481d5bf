#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sdk {

// A notification channel, as the phone's system keeps it.
struct NotificationChannel {
    std::string Id;
    std::string Name;
    std::string Description;
    int Importance = 3;  // none 0, low 2, default 3, high 4
    std::string Group;
    bool CanBypassDnd = false;
    bool CanShowBadge = false;
    bool EnableLights = false;
    bool EnableVibration = false;
    std::vector<int64_t> VibrationPattern;
    int LockScreenVisibility = 0;  // secret -1, private 0, public 1
};

struct Notification {
    std::optional<std::string> Title;  // none: the system shows no title
    std::string Text;
    int64_t FireTimeUtcSeconds = 0;
    std::string SmallIcon;  // empty: the system's default
    std::string LargeIcon;
    bool ShouldAutoCancel = false;
};

// Stand-in for the phone's local-notification service: the notification
// permission, channels, and notifications scheduled by id on a channel.
// Every call is logged, and what is scheduled can be read. Scheduled
// notifications are the system's, not the program's: they stay until
// cancelled, also over a restart of the program.
class LocalNotifications {
public:
    static bool HasPermission(const std::string& permission);
    // Shows the system's dialog; the answer comes later and is not reported
    // (a test steers it with SetPermissionAnswer).
    static void RequestPermission(const std::string& permission);
    static void RegisterNotificationChannel(const NotificationChannel& channel);
    // Replaces a notification with the same id. Throws std::invalid_argument
    // for a channel that was never registered, as the system refuses it.
    static void SendNotification(const Notification& notification, const std::string& channelId, int id);
    static void CancelNotification(int id);
    static void CancelAllNotifications();

    // What a test or the host can steer and see.
    struct Scheduled {
        int Id = 0;
        std::string ChannelId;
        Notification Content;
    };
    // The answer the player gives to the next permission dialogs.
    static void SetPermissionAnswer(bool granted);
    static int PermissionRequestCount();
    static std::vector<Scheduled> ScheduledNotifications();  // by id
    static std::optional<NotificationChannel> Channel(const std::string& id);
};

}  // namespace sdk
