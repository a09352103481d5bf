#pragma once
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "game/Modules/Analytics/IAnalyticsPlatform.h"
#include "game/Modules/Analytics/ParameterDictionary.h"
#include "game/Modules/Utility/Initializer/InitializableType.h"
#include "game/Modules/Utils/DateTimeUtils.h"

namespace quorlin {

// The analytics core: the registered destinations, one per concrete type, in
// registration order. Every event reaches every destination in one call; a
// destination that fails on an event is logged and the others still get it.
// The core also drives the destinations once per frame (as the component of
// the persistent "AnalyticsGO" object), starts the attribution SDK and
// receives its conversion callbacks.
class Analytics : public engine::Component {
public:
    struct PersistedTypes {
        static inline const PersistedItem<int> InstallTs{"nubo_install_ts", -1};
        static inline const PersistedItem<int> LastClusterDate{"nubo_last_cluster_date", -1};
    };

    // Start-up hook before the first scene: creates the persistent core and
    // registers the start-up item AnalyticsCore (awaits nothing, holds the
    // loading screen).
    static void InitInternal();
    // The body of that item: on the first call sets the user id, starts the
    // attribution SDK and sends "account_link"; always completes with
    // AnalyticsCore. A failure is logged and the item still completes.
    static void Initialize(const std::function<void(InitializableType)>& callback);
    static bool IsInitialized();
    // The core's component; routines of the destinations run on it.
    static Analytics& Instance();

    // Registers a destination unless one of the same concrete type is registered.
    static void AddPlatform(std::shared_ptr<IAnalyticsPlatform> platform);
    static const std::vector<std::shared_ptr<IAnalyticsPlatform>>& Platforms();

    // Dispatches the maps as given, without user id or common parameters.
    // Without custom parameters every destination gets the parameters twice.
    static void SendEvent(const std::string& eventName, const ParameterDictionary& parameters);
    static void SendEvent(const std::string& eventName, const ParameterDictionary& parameters,
                          const ParameterDictionary& customParameters);
    static void SetUserId(const std::string& id);
    static void OnExceptionCaught(const std::exception& exception);
    static void DeleteAnalyticsData();
    // The stored install time in local time.
    static DateTime GetInstallDate();

protected:
    // The install-day retention check, once, before the first per-frame update.
    void Start() override;
    void Update() override;
};

}  // namespace quorlin
