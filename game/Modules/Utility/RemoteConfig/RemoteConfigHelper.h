#pragma once
#include <functional>
#include <memory>
#include <string>

#include "game/Modules/Utility/Persistence/PersistedItem.h"
#include "game/Modules/Utility/RemoteConfig/BaseConfigData.h"

namespace quorlin {

// The one guarded path by which a remote document is read: deserialised,
// validated as a whole and rejected as a whole when invalid, in which case
// the last valid copy kept on disk is used instead. The remote switch
// "remote_config_locker_enabled" locks all of this out and deletes the copies.
class RemoteConfigHelper {
public:
    struct PersistedTypes {
        // Epoch seconds (UTC) when a remote document last passed validation.
        static inline const PersistedItem<int> LastSuccessfulFetchDate{"last_successful_fetch_date", 0};
        // Epoch seconds (UTC) when the fetch last failed with an error.
        static inline const PersistedItem<int> LastFetchFailDate{"last_fetch_fail_date", 0};
    };

    // Start-up hook before the first scene: registers the item RemoteConfig
    // (awaits Firebase, FirebaseRemoteConfig, Config, AnalyticsCore and
    // VersionHelper; the mode of late items), whose body adds the remote
    // provider to the configuration chain; subscribes the common parameters.
    static void InitBeforeLoad();

    // The guarded read of remote key `key` as document class T (T::ClassName
    // names its cache file). Nothing when nothing usable was found; a key that
    // found nothing once, or that the locker locked, is not tried again.
    template <class T>
    static std::shared_ptr<const T> GetValue(const std::string& key, bool fileCacheEnabled) {
        return std::dynamic_pointer_cast<const T>(
            GetValue(key, fileCacheEnabled, T::ClassName, [] { return std::make_shared<T>(); }));
    }
    static std::shared_ptr<const BaseConfigData> GetValue(const std::string& key, bool fileCacheEnabled,
                                                          const std::string& className,
                                                          const std::function<std::shared_ptr<BaseConfigData>()>& make);

    static int GetLastFetchTime();
    static int GetLastFetchFailTime();
    // The rejection report: a crash-reporter line, an error log and the
    // event "remote_config_validation_failed" straight to the destinations.
    static void OnValidationFailEvent(const std::string& key, const std::string& error, RemoteConfigSource source);

    // "remote_details": status, validations text, the two dates, joined by ",".
    static std::string GetRemoteDetails();
    // Debug console option (category "Config System").
    static void DebugRemoteDetails();
};

}  // namespace quorlin
