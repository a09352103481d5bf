/*
 * Holds two fixed tables of foundation service functions, one for before the first scene and one
 * for after it, and hands each out as a read-only span. Nothing is called here: an entry only
 * pairs a label with a function pointer, and the taker of the span decides on the call. Both
 * arrays are compile-time constants with static storage, so the spans stay valid for the whole run
 * of the program.
 */
#include "game/Modules/FoundationStartupHooks.h"

#include <array>

#include "game/Modules/Analytics/Analytics.h"
#include "game/Modules/Analytics/AttributionHelper.h"
#include "game/Modules/Analytics/FirebaseAnalyticsPlatform.h"
#include "game/Modules/Analytics/PlaytimeCounter.h"
#include "game/Modules/Analytics/SegmentationHelper.h"
#include "game/Modules/Analytics/ServerAnalyticsPlatform.h"
#include "game/Modules/Utility/Backend/BackendHelper.h"
#include "game/Modules/Utility/Focus/FocusHelper.h"
#include "game/Modules/Utility/InGameAppKill/InGameAppKillChecker.h"
#include "game/Modules/Utility/Inventory/InventoryHelper.h"
#include "game/Modules/Utility/MemoryTracker/MemoryTracker.h"
#include "game/Modules/Utility/MemoryTracker/SceneMemoryTracker.h"
#include "game/Modules/Utility/Notification/DailyReminderHelper.h"
#include "game/Modules/Utility/Notification/NotificationHelper.h"
#include "game/Modules/Utility/Notification/NotificationScheduler.h"
#include "game/Modules/Utility/Persistence/PlayerDataHelper.h"
#include "game/Modules/Utility/Retention/RetentionInitializer.h"
#include "game/Modules/Utility/SDKKeys/SDKKeyManager.h"
#include "game/Modules/Utility/Timer/TimerHelper.h"
#include "game/Modules/Utility/Version/MigrationChecker.h"
#include "game/Modules/Utility/Version/VersionHelper.h"
#include "game/Modules/Utils/NUBOMainThreadDispatcher.h"
#include "game/Modules/Utils/SRDebug/SRInitter.h"

namespace quorlin {
namespace {
// The element count is deduced from the list, so adding or removing a hook means editing the
// entries alone. The compiler does not check a label against the pointer beside it, so rename both
// together. The span keeps this order: Analytics::InitInternal, for example, stands before the
// AddSelf entries of the two analytics platforms.
constexpr std::array kBeforeFirstScene{
    StartupHook{"NUBOMainThreadDispatcher.Initialize", &NUBOMainThreadDispatcher::Initialize},
    StartupHook{"Analytics.InitInternal", &Analytics::InitInternal},
    StartupHook{"FirebaseAnalyticsPlatform.AddSelf", &FirebaseAnalyticsPlatform::AddSelf},
    StartupHook{"ServerAnalyticsPlatform.AddSelf", &ServerAnalyticsPlatform::AddSelf},
    StartupHook{"InventoryHelper.Init", &InventoryHelper::Init},
    StartupHook{"BackendHelper.Init", &BackendHelper::Init},
    StartupHook{"SDKKeyManager.CheckForData", &SDKKeyManager::CheckForData},
    StartupHook{"FocusHelper.Init", &FocusHelper::Init},
    StartupHook{"VersionHelper.AddToInitializables", &VersionHelper::AddToInitializables},
    StartupHook{"MigrationChecker.Init", &MigrationChecker::Init},
    StartupHook{"InGameAppKillChecker.Init", &InGameAppKillChecker::Init},
    StartupHook{"PlayerDataHelper.Init", &PlayerDataHelper::Init},
    StartupHook{"AttributionHelper.Init", &AttributionHelper::Init},
    StartupHook{"SegmentationHelper.RegisterToGameEventHub", &SegmentationHelper::RegisterToGameEventHub},
    StartupHook{"PlaytimeCounter.AddSelf", &PlaytimeCounter::AddSelf},
    StartupHook{"RetentionInitializer.AddSelf", &RetentionInitializer::AddSelf},
    StartupHook{"NotificationHelper.AddSelf", &NotificationHelper::AddSelf},
    StartupHook{"NotificationScheduler.Setup", &NotificationScheduler::Setup},
    StartupHook{"MemoryTracker.Init", &MemoryTracker::Init},
    StartupHook{"SceneMemoryTracker.Init", &SceneMemoryTracker::Init},
};
// Deduction needs at least one entry. If the last one were removed, this array would no longer
// compile and its accessor would have to return an empty span.
constexpr std::array kAfterFirstScene{
    StartupHook{"TimerHelper.Init", &TimerHelper::Init},
    StartupHook{"SRInitter.InitIfNeeded", &SRInitter::InitIfNeeded},
    StartupHook{"DailyReminderHelper.Init", &DailyReminderHelper::Init},
};
}  // namespace

std::span<const StartupHook> FoundationHooksBeforeFirstScene() { return kBeforeFirstScene; }
std::span<const StartupHook> FoundationHooksAfterFirstScene() { return kAfterFirstScene; }

}  // namespace quorlin
