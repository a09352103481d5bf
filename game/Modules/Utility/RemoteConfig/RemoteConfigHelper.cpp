/*
 * Reads remote documents through a fixed chain of sources and reports the state of that chain to
 * analytics. InitBeforeLoad registers a start-up item that adds the provider to ConfigSystem, and
 * subscribes the event parameters. GetValue then tries the memory copy, the fetched text and the
 * disk copy in turn, and passes text from the last two through ReadDocument, so both meet the same
 * checks. The outcome recorded for a key in RemoteConfigCacheHelper decides whether later calls
 * try again and feeds the validations text.
 */
#include "game/Modules/Utility/RemoteConfig/RemoteConfigHelper.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/JsonReader.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "game/Modules/Analytics/Analytics.h"
#include "game/Modules/Analytics/AnalyticsManager.h"
#include "game/Modules/Utility/Backend/NuboIdHelper.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "game/Modules/Utility/Initializer/Initializer.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"
#include "game/Modules/Utility/RemoteConfig/FirebaseRemoteConfigInitializer.h"
#include "game/Modules/Utility/RemoteConfig/RemoteConfigCacheHelper.h"
#include "game/Modules/Utility/RemoteConfig/RemoteConfigDataHelper.h"
#include "game/Modules/Utils/DateTimeUtils.h"
#include "sdk/CrashReporter/CrashReporter.h"
#include "sdk/RemoteConfig/RemoteConfigService.h"

namespace quorlin {
namespace {
struct State {
    AnalyticsManager::Subscription parameters;
    AnalyticsManager::Subscription customParameters;
};
State& S() { return engine::StaticState<State>::Get(); }

bool Succeeded() { return FirebaseRemoteConfigInitializer::GetStatus() == FirebaseRemoteConfigStatus::Success; }

// The recorded sources appear only when the fetch succeeded; under another status the fixed text
// stands, even if the disk copy answered.
std::string ValidationsText() {
    return Succeeded() ? RemoteConfigCacheHelper::GetValidationsString() : std::string("-1:-1:");
}

void AddToAnyEventParameters(ParameterDictionary& parameters) {
    parameters.Set("remote_details", RemoteConfigHelper::GetRemoteDetails());
}

void AddToAnyEventCustomParameters(ParameterDictionary& parameters) {
    parameters.TryAdd("ab_status", FirebaseRemoteConfigStatusName(FirebaseRemoteConfigInitializer::GetStatus()));
    parameters.TryAdd("remote_config_validations", ValidationsText());
    parameters.TryAdd("ab_last_fetch_time", std::to_string(RemoteConfigHelper::GetLastFetchTime()));
    parameters.TryAdd("ab_last_fetch_fail_time", std::to_string(RemoteConfigHelper::GetLastFetchFailTime()));
}

class RemoteConfigItem final : public IInitializable {
public:
    // Only adds the provider and reports completion at once. The document itself is read later,
    // when RemoteConfigDataHelper is first asked for a value after this item has completed.
    void Initialize(std::function<void(InitializableType)> callback) override {
        ConfigSystem::AddConfigValueProvider(&RemoteConfigDataHelper::GetRemoteConfigValue);
        callback(InitializableType::RemoteConfig);
    }
};

// Reads and checks one document text; nothing with the reason when it is not
// one or does not pass.
std::shared_ptr<BaseConfigData> ReadDocument(const std::string& text,
                                             const std::function<std::shared_ptr<BaseConfigData>()>& make,
                                             std::string& error, bool& invalid) {
    invalid = false;
    auto json = engine::JsonReader::Parse(text, error);
    if (!json) return nullptr;
    // A fresh object for each attempt, so one left half filled by a failed Read is simply dropped.
    auto document = make();
    if (!document->Read(*json, error)) return nullptr;
    // Validation needs the filled object and so comes after Read. `invalid` is set only here,
    // which tells a well-formed document with bad values from text that could not be read.
    if (!document->TryValidate(error)) {
        invalid = true;
        return nullptr;
    }
    return document;
}
}  // namespace

void RemoteConfigHelper::InitBeforeLoad() {
    Initializer::AddToInitializables(InitializableItem(
        InitializableType::RemoteConfig,
        {InitializableType::Firebase, InitializableType::FirebaseRemoteConfig, InitializableType::Config,
         InitializableType::AnalyticsCore, InitializableType::VersionHelper},
        std::make_shared<RemoteConfigItem>(), Initializer::GetInitializationModeForDynamics()));
    // Subscribed right away, without waiting for the item above, so events gathered before the
    // fetch has succeeded carry "-1:-1:" as their validations text.
    S().parameters = AnalyticsManager::GatherAnyEventParameters(&AddToAnyEventParameters);
    S().customParameters = AnalyticsManager::GatherAnyEventCustomParameters(&AddToAnyEventCustomParameters);
}

// Outcomes are kept by key but the memory and disk copies by class name, so each key needs a
// document class of its own; a second key of the same class would be given the first one's
// document.
std::shared_ptr<const BaseConfigData> RemoteConfigHelper::GetValue(
    const std::string& key, bool fileCacheEnabled, const std::string& className,
    const std::function<std::shared_ptr<BaseConfigData>()>& make) {
    if (const RemoteConfigSource* source = RemoteConfigCacheHelper::GetSource(key)) {
        // These two outcomes are final for the run. Remote and Cache go on, normally to the memory
        // copy below.
        if (*source == RemoteConfigSource::None || *source == RemoteConfigSource::LockByForce) return nullptr;
    }
    // Tested ahead of the memory, remote and disk copies, so that none of them can answer while
    // the locker is on.
    if (FirebaseRemoteConfigInitializer::LockerEnabled()) {
        RemoteConfigCacheHelper::DeleteCaches();
        RemoteConfigCacheHelper::RecordSource(key, RemoteConfigSource::LockByForce);
        return nullptr;
    }
    // A copy, so that no caller can change what the next caller reads; it is
    // written with its conditions' type names, so they come back as they were.
    if (auto cached = RemoteConfigCacheHelper::GetMemoryCache(className)) {
        auto copy = make();
        std::string error;
        // If the round trip through JSON fails, the error is reported and the read goes on to the
        // remote text and then the disk copy.
        if (copy->Read(cached->Write(), error)) return copy;
        const std::string message =
            fmt::format("Failed to deserialize remote config value from memory cache {}: {}", key, error);
        sdk::CrashReporter::RecordException(message);
        engine::Log::Error(message);
    }
    if (Succeeded()) {
        const std::string text = sdk::RemoteConfigService::GetValue(key);
        // An empty text counts as no document: nothing is reported, and the disk copy gets its
        // turn.
        if (!text.empty()) {
            std::string error;
            bool invalid = false;
            if (auto document = ReadDocument(text, make, error, invalid)) {
                PersistenceManager::Set(PersistedTypes::LastSuccessfulFetchDate,
                                        DateTimeUtils::GetSecondsSinceEpochUTC());
                // Reached only by a document that passed reading and validation, so a rejected one
                // never replaces the last good copy in memory or on disk.
                RemoteConfigCacheHelper::SetMemoryCache(className, document);
                RemoteConfigCacheHelper::WriteFileCache(className, *document);
                RemoteConfigCacheHelper::RecordSource(key, RemoteConfigSource::Remote);
                return document;
            }
            // A rejection does not end the call. With a bad remote text and a good disk copy, the
            // event names Remote as its source, and the key is then recorded as Cache.
            OnValidationFailEvent(key, error, RemoteConfigSource::Remote);
        }
    }
    if (fileCacheEnabled) {
        const std::string text = RemoteConfigCacheHelper::ReadFileCache(className);
        if (!text.empty()) {
            std::string error;
            bool invalid = false;
            // The disk copy is checked again in full, since it may come from an earlier run.
            // Success here leaves the last successful fetch date alone, as nothing new was
            // fetched.
            if (auto document = ReadDocument(text, make, error, invalid)) {
                RemoteConfigCacheHelper::SetMemoryCache(className, document);
                RemoteConfigCacheHelper::RecordSource(key, RemoteConfigSource::Cache);
                return document;
            }
            OnValidationFailEvent(key, error, RemoteConfigSource::Cache);
        }
    }
    // Stops further attempts for this key, unless an earlier outcome is already recorded;
    // RecordSource keeps the first one.
    RemoteConfigCacheHelper::RecordSource(key, RemoteConfigSource::None);
    return nullptr;
}

int RemoteConfigHelper::GetLastFetchTime() { return PersistenceManager::Get(PersistedTypes::LastSuccessfulFetchDate); }
int RemoteConfigHelper::GetLastFetchFailTime() { return PersistenceManager::Get(PersistedTypes::LastFetchFailDate); }

// Only reports; GetValue decides what to try next. `source` tells whether the rejected text came
// from the service or from disk.
void RemoteConfigHelper::OnValidationFailEvent(const std::string& key, const std::string& error,
                                               RemoteConfigSource source) {
    sdk::CrashReporter::Log("Remote config validation failed: " + key);
    engine::Log::Error(
        fmt::format("Remote config validation failed: {} - {} - {}", key, error, RemoteConfigSourceName(source)));
    Analytics::SendEvent("remote_config_validation_failed", {{"key", key},
                                                             {"user_id", NuboIdHelper::GetID()},
                                                             {"main_level_index", LevelHelper::GetLevelIndex()},
                                                             {"error_value", error},
                                                             {"source", RemoteConfigSourceName(source)}});
}

// A failed fetch with no earlier success gives, for example, "Failure,-1:-1:,0,1700000000": the
// success date still has its default of 0, and the last number is when the fetch failed.
std::string RemoteConfigHelper::GetRemoteDetails() {
    return fmt::format("{},{},{},{}", FirebaseRemoteConfigStatusName(FirebaseRemoteConfigInitializer::GetStatus()),
                       ValidationsText(), GetLastFetchTime(), GetLastFetchFailTime());
}

void RemoteConfigHelper::DebugRemoteDetails() { engine::Log::Info(GetRemoteDetails()); }

}  // namespace quorlin
