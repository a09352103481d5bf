#pragma once
#include <optional>
#include <string_view>

namespace quorlin {

// The identity of a start-up item, and what other items wait for.
enum class InitializableType : int {
    None = 0,  // waits for nothing; never registered
    AnalyticsCore = 1,
    Firebase = 2,
    GameAnalytics = 3,
    RemoteConfig = 4,
    FirebaseRemoteConfig = 5,
    ABTesting = 6,
    InAppAdvertisement = 7,
    InAppPurchasing = 8,
    Retention = 9,
    PlaytimeCounter = 10,
    VersionHelper = 11,
    LocalNotification = 12,
    InGameAppKillChecker = 13,
    Config = 14,
    Attribution = 15,
    AdManagerExternalNetworksAdapter = 16,
    ForceUpdate = 17,
    eCPMManager = 18,
    MemoryTracker = 19,
    LifeSystem = 20,
    FpsCountHelper = 21,
    LoginHelper = 22,
    ProgressHelper = 23,
    ServerAnalytics = 24,
    RemoteContent = 25,
};

inline constexpr int InitializableTypeCount = 26;

std::string_view InitializableTypeName(InitializableType type);
std::optional<InitializableType> ParseInitializableType(std::string_view name);

}  // namespace quorlin
