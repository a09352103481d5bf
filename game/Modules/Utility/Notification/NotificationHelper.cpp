/*
 * Wraps the local-notification SDK behind static calls that share one state. At start-up the
 * initializer runs PermissionStep, which sets the flag others read through AuthorizationFinished.
 * The first ScheduleNotification loads the settings and registers the channel, and later ones
 * reuse both. Standard exceptions from scheduling or cancelling are caught here, so callers need
 * no handling of their own.
 */
#include "game/Modules/Utility/Notification/NotificationHelper.h"

#include <memory>
#include <optional>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "game/Modules/Utility/Initializer/Initializer.h"
#include "game/Modules/Utility/Notification/LocalNotificationSettings.h"
#include "game/Modules/Utils/GeneralCoroutineRunner.h"
#include "sdk/Notifications/LocalNotifications.h"

namespace quorlin {
namespace {
struct State {
    bool authorizationFinished = false;
    std::optional<LocalNotificationSettings> settings;
    bool channelRegistered = false;
};
State& S() { return engine::StaticState<State>::Get(); }

const LocalNotificationSettings& Settings() {
    // Loaded on first use and kept, so a failed load is not tried again while this state lives;
    // its empty texts stay in use.
    if (!S().settings) S().settings = LocalNotificationSettings::Load();
    return *S().settings;
}

void RegisterChannel() {
    if (S().channelRegistered) return;
    sdk::NotificationChannel channel;
    channel.Id = NotificationHelper::ChannelId;
    channel.Name = Settings().name;
    channel.Description = Settings().description;
    channel.Importance = 3;
    channel.CanBypassDnd = false;
    channel.CanShowBadge = false;
    channel.EnableLights = false;
    channel.EnableVibration = false;
    channel.LockScreenVisibility = 0;
    sdk::LocalNotifications::RegisterNotificationChannel(channel);
    // Set only after the SDK call has returned: if registering throws, the next scheduling tries
    // again.
    S().channelRegistered = true;
}

// The callback is taken by value so that the coroutine's frame owns it even if the body runs after
// Initialize has returned.
engine::Routine PermissionStep(std::function<void(InitializableType)> callback) {
    if (!sdk::LocalNotifications::HasPermission(NotificationHelper::Permission))
        sdk::LocalNotifications::RequestPermission(NotificationHelper::Permission);
    // Means that the step has run, not that the permission was granted. It is set before the
    // callback, so code started by the callback already sees it.
    S().authorizationFinished = true;
    if (callback) callback(InitializableType::LocalNotification);
    co_return;
}
}  // namespace

void NotificationHelper::AddSelf() {
    Initializer::AddToInitializables(InitializableItem(InitializableType::LocalNotification, InitializableType::None,
                                                       std::make_shared<NotificationHelper>(),
                                                       InitializationMode::HoldLoadingScreen));
}

void NotificationHelper::Initialize(std::function<void(InitializableType)> callback) {
    GeneralCoroutineRunner::Run(PermissionStep(std::move(callback)));
}

bool NotificationHelper::AuthorizationFinished() { return S().authorizationFinished; }

void NotificationHelper::ScheduleNotification(int notificationId, const std::string& notificationTitle,
                                              const std::string& notificationText, int days, int hours, int minutes,
                                              int seconds) {
    try {
        // Done before sending, since the notification below names this channel by its id.
        RegisterChannel();
        // Widened to 64 bits before multiplying, as 25000 days would already overflow a 32-bit
        // int. One day, 2 hours and 30 seconds give 86400 + 7200 + 30 = 93630.
        const int64_t delay = int64_t{days} * 86400 + int64_t{hours} * 3600 + int64_t{minutes} * 60 + seconds;
        sdk::Notification notification;
        if (!notificationTitle.empty()) notification.Title = notificationTitle;
        notification.Text = notificationText;
        // The SDK takes an absolute time in whole UTC seconds, so the clock's milliseconds are cut
        // to seconds before the delay is added.
        notification.FireTimeUtcSeconds = engine::Clock::UtcNowMilliseconds() / 1000 + delay;
        notification.LargeIcon = Settings().icon;
        notification.ShouldAutoCancel = true;
        sdk::LocalNotifications::SendNotification(notification, ChannelId, notificationId);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Error scheduling notification: ") + e.what());
    }
}

void NotificationHelper::CancelNotification(int notificationId) {
    try {
        sdk::LocalNotifications::CancelNotification(notificationId);
    } catch (...) {
        // Cancelling one that is not there is not a fault.
    }
}

void NotificationHelper::CancelAllNotifications() {
    try {
        sdk::LocalNotifications::CancelAllNotifications();
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
    }
}

}  // namespace quorlin
