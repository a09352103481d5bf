/*
 * Fetches and activates the remote config document as one start-up step and records how it ended.
 * Initialize wraps the start-up callback and hands it to Fetch, which does the work. The shared
 * status begins as Initializing and is set to Success or Failure before the callback runs, so code
 * started by the callback can rely on GetStatus.
 */
#include "game/Modules/Utility/RemoteConfig/FirebaseRemoteConfigInitializer.h"

#include <memory>
#include <optional>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "game/Modules/Analytics/Analytics.h"
#include "game/Modules/Analytics/AnalyticsManager.h"
#include "game/Modules/Utility/Backend/BackendHelper.h"
#include "game/Modules/Utility/Initializer/Initializer.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"
#include "game/Modules/Utility/RemoteConfig/RemoteConfigHelper.h"
#include "game/Modules/Utils/DateTimeUtils.h"
#include "sdk/RemoteConfig/RemoteConfigService.h"

namespace quorlin {
namespace {
struct State {
    FirebaseRemoteConfigStatus status = FirebaseRemoteConfigStatus::Initializing;
    // Empty until LockerEnabled is first called, then holds its answer.
    std::optional<bool> lockerEnabled;
};
State& S() { return engine::StaticState<State>::Get(); }

// Does not end the step: the caller still has to run onEnded.
void Failed(const std::string& error) {
    engine::Log::Error("Remote config failed to initialize: " + error);
    AnalyticsManager::SendEvent("remote_config_init_failed_exception2");
    PersistenceManager::Set(RemoteConfigHelper::PersistedTypes::LastFetchFailDate,
                            DateTimeUtils::GetSecondsSinceEpochUTC());
    S().status = FirebaseRemoteConfigStatus::Failure;
}
}  // namespace

void FirebaseRemoteConfigInitializer::AddSelf() {
    Initializer::AddToInitializables(InitializableItem(
        InitializableType::FirebaseRemoteConfig, InitializableType::Firebase,
        std::make_shared<FirebaseRemoteConfigInitializer>(), Initializer::GetInitializationModeForDynamics()));
}

void FirebaseRemoteConfigInitializer::Initialize(std::function<void(InitializableType)> callback) {
    // The callback carries no result and runs after a failure too, so start-up goes on either way.
    Fetch([callback = std::move(callback)] { callback(InitializableType::FirebaseRemoteConfig); });
}

FirebaseRemoteConfigStatus FirebaseRemoteConfigInitializer::GetStatus() { return S().status; }

bool FirebaseRemoteConfigInitializer::LockerEnabled() {
    auto& locker = S().lockerEnabled;
    if (!locker) {
        // Only the exact text "true" enables it; "True" or "1" gives false. The answer is kept, so
        // values activated after the first call do not change it.
        locker = sdk::RemoteConfigService::GetValue(LockerKey) == "true";
        if (*locker) engine::Log::Info("Remote config locker enabled");
    }
    return *locker;
}

void FirebaseRemoteConfigInitializer::Fetch(std::function<void()> onEnded) {
    // Ends at once without a request, so onEnded runs before Fetch returns.
    if (!sdk::RemoteConfigService::HasDefaultInstance()) {
        engine::Log::Error("Firebase is not initialized");
        Analytics::SendEvent("remote_config_init_failed", {});
        S().status = FirebaseRemoteConfigStatus::Failure;
        onEnded();
        return;
    }
    // Taken before the request so that the duration covers both fetch and activation: a start at
    // 1000 and an end at 1850 report 850 ms.
    const int64_t startMs = engine::Clock::UtcNowMilliseconds();
    // Address and settings go in before FetchAsync so that they apply to this request.
    sdk::RemoteConfigService::SetDocumentUrl(BackendHelper::GetContentUrl() + "/" + DocumentName);
    sdk::RemoteConfigService::SetConfigSettings({FetchTimeoutMilliseconds, 0});
    sdk::RemoteConfigService::FetchAsync(0, [startMs, onEnded = std::move(onEnded)](const std::string& error) {
        if (!error.empty()) {
            Failed(error);
            onEnded();
            return;
        }
        sdk::RemoteConfigService::ActivateAsync([startMs, onEnded](bool) {
            AnalyticsManager::SendEvent(
                "config_fetch_duration",
                {{"duration", TimeSpan::FromMilliseconds(engine::Clock::UtcNowMilliseconds() - startMs)}});
            S().status = FirebaseRemoteConfigStatus::Success;
            onEnded();
        });
    });
}

}  // namespace quorlin
