#pragma once
#include <cstdint>
#include <functional>

#include "game/Modules/Utility/Initializer/IInitializable.h"
#include "game/Modules/Utility/RemoteConfig/BaseConfigData.h"

namespace quorlin {

// The start-up item FirebaseRemoteConfig: fetches the remote-configuration
// service's values from the content server's "remote_config.json" (10 000 ms
// time-out, no minimum interval, no cache age) and activates them. It always
// completes, whatever the fetch's outcome; the outcome is the Status.
class FirebaseRemoteConfigInitializer : public IInitializable {
public:
    static constexpr const char* LockerKey = "remote_config_locker_enabled";
    static constexpr const char* DocumentName = "remote_config.json";
    static constexpr uint64_t FetchTimeoutMilliseconds = 10000;

    // Start-up hook before the first scene: registers the item (awaits
    // Firebase, the mode of late items).
    static void AddSelf();
    void Initialize(std::function<void(InitializableType)> callback) override;

    static FirebaseRemoteConfigStatus GetStatus();
    // Read once per run from the remote key: on when its text is "true".
    static bool LockerEnabled();

private:
    static void Fetch(std::function<void()> onEnded);
};

}  // namespace quorlin
