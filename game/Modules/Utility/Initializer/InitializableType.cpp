/*
 * Converts start-up item types to names and back through one shared table, so both directions
 * agree; parsing returns an optional because a text may match no type.
 */
#include "game/Modules/Utility/Initializer/InitializableType.h"

#include <string>
#include "game/Modules/Utils/EnumNameTable.h"

namespace quorlin {
namespace {
// The order follows the enum values, from 0 for None to 25 for RemoteContent. A new type needs its
// name at its own position and a higher InitializableTypeCount.
constexpr EnumNameTable<InitializableType, InitializableTypeCount> kNames{{
    "None",
    "AnalyticsCore",
    "Firebase",
    "GameAnalytics",
    "RemoteConfig",
    "FirebaseRemoteConfig",
    "ABTesting",
    "InAppAdvertisement",
    "InAppPurchasing",
    "Retention",
    "PlaytimeCounter",
    "VersionHelper",
    "LocalNotification",
    "InGameAppKillChecker",
    "Config",
    "Attribution",
    "AdManagerExternalNetworksAdapter",
    "ForceUpdate",
    "eCPMManager",
    "MemoryTracker",
    "LifeSystem",
    "FpsCountHelper",
    "LoginHelper",
    "ProgressHelper",
    "ServerAnalytics",
    "RemoteContent",
}};
}  // namespace

std::string_view InitializableTypeName(InitializableType value) { return kNames.Name(value); }

std::optional<InitializableType> ParseInitializableType(std::string_view name) { return kNames.Parse(name); }

}  // namespace quorlin
