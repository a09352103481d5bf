/*
 * Decides at start-up whether this build must update, by testing the remote rule groups against a
 * stored random draw and their version conditions. AddToInitializer registers the item, and
 * Initialize later runs Check and reports completion only when it returns true. Apart from that, a
 * press of the update button is stored, and OnVersionCheck in a later run uses this mark to label
 * the update event and then clears it.
 */
#include "game/Modules/Utility/ForceUpdate/ForceUpdateInitializer.h"

#include <memory>

#include "engine/JsonReader.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Statics.h"
#include "game/Modules/Analytics/Analytics.h"
#include "game/Modules/Utility/Initializer/Initializer.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"
#include "game/Modules/Utility/RemoteContent/RemoteContentSystem.h"
#include "game/Modules/Utility/Splash/SplashController.h"
#include "game/Modules/Utility/Version/VersionHelper.h"
#include "sdk/CrashReporter/CrashReporter.h"
#include "sdk/RemoteConfig/RemoteConfigService.h"

namespace quorlin {
namespace {
struct State {
    // Kept in the static state so that the subscription's handle outlives AddToInitializer.
    engine::Event<int, int>::Handle onVersionCheck;
};
State& S() { return engine::StaticState<State>::Get(); }

// Runs the rule check; true when it completed (no group applies).
bool Check() {
    auto rules = ForceUpdateInitializer::TryGetRemoteValue();
    // An empty or unreadable rule set must not lock the player out, so the check counts as
    // completed.
    if (!rules) return true;
    if (!rules->ForceUpdateContainers) {
        engine::Log::Error("ForceUpdateContainers is null");
        return true;
    }
    const ForceUpdateContainer* container = nullptr;
    for (const auto& candidate : *rules->ForceUpdateContainers)
        if (candidate.Platform == ForceUpdateInitializer::CurrentPlatform()) {
            container = &candidate;
            // The first container for the platform decides; a second one for it is ignored.
            break;
        }
    // A rule set without this platform forces nothing here.
    if (!container) return true;
    for (const auto& group : container->ForceUpdateConditionsList) {
        const PersistedItem<float> draw{ForceUpdateInitializer::GetPersistedID(group.ID), -1.0f};
        // Drawn once for each group ID and then kept, so the player stays in or out of the share
        // across starts. Groups with the same ID share one draw.
        if (!engine::PlayerPrefs::HasKey(draw.Key)) PersistenceManager::Set(draw, engine::Random::Value());
        // With a stored draw of 0.3, a ratio of 0.2 skips the group and 0.5 goes on to its
        // conditions. Raising the ratio later therefore adds players without dropping those
        // already in.
        if (PersistenceManager::Get(draw) > group.ParticipationRatio) continue;
        for (const auto& condition : group.VersionConditions) {
            // One met condition ends the whole check, so the groups after this one are neither
            // tested nor given a draw in this run.
            if (condition.Process() == ProcessResult::Success) {
                ForceUpdateInitializer::ShowForceUpdatePopup();
                return false;
            }
        }
    }
    return true;
}
}  // namespace

void ForceUpdateInitializer::AddToInitializer() {
    Initializer::AddToInitializables(
        InitializableItem(InitializableType::ForceUpdate, InitializableType::FirebaseRemoteConfig,
                          std::make_shared<ForceUpdateInitializer>(), InitializationMode::HoldLoadingScreen));
    S().onVersionCheck = VersionHelper::OnVersionCheck().Subscribe(&ForceUpdateInitializer::OnVersionCheck);
}

void ForceUpdateInitializer::Initialize(std::function<void(InitializableType)> callback) {
    // An applying group leaves the item in progress for the rest of the run.
    if (Check()) callback(InitializableType::ForceUpdate);
}

std::optional<ForceUpdateData> ForceUpdateInitializer::TryGetRemoteValue() {
    const std::string text = sdk::RemoteConfigService::GetValue(RemoteKey);
    if (text.empty()) return std::nullopt;
    std::string error;
    ForceUpdateData data;
    // Both steps report into the same error text, so one message below covers either failure, and
    // partly read data is thrown away.
    if (auto json = engine::JsonReader::Parse(text, error); json && data.Read(*json, error)) return data;
    const std::string message = "Failed to deserialize force update value from remote: " + error;
    sdk::CrashReporter::RecordException(message);
    engine::Log::Error(message);
    return std::nullopt;
}

void ForceUpdateInitializer::ShowForceUpdatePopup() {
    SplashController::ShowForceUpdatePanel();
    Analytics::SendEvent("force_update_popup_shown", {});
}

void ForceUpdateInitializer::OnForceUpdateButtonClicked() {
    PersistenceManager::Set(PersistedTypes::ForceUpdatePersistedItem, true);
}

bool ForceUpdateInitializer::IsForceUpdated() {
    return PersistenceManager::Get(PersistedTypes::ForceUpdatePersistedItem);
}

void ForceUpdateInitializer::OnVersionCheck(int lastVersion, int currentVersion) {
    // Build 41 to 42 sends the event; -1 to 42 is a first run and 42 to 42 is no update, so
    // neither does.
    if (lastVersion != -1 && lastVersion < currentVersion) {
        Analytics::SendEvent("user_updated", {{"currentVersion", currentVersion},
                                              {"lastVersion", lastVersion},
                                              {"updateMode", IsForceUpdated() ? "force" : "normal"}});
    }
    // Cleared after the event has used it, and also when nothing was updated, so that an old press
    // does not mark a later normal update as forced.
    PersistenceManager::Set(PersistedTypes::ForceUpdatePersistedItem, false);
}

Platform ForceUpdateInitializer::CurrentPlatform() {
    // Any platform text other than "Android" counts as IOS.
    return RemoteContentSystem::GetPlatform() == "Android" ? Platform::Android : Platform::IOS;
}

}  // namespace quorlin
