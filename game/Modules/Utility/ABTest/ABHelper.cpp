/*
 * Enrols the player in A/B tests from the remote config, stores the drawn variant and serves that
 * variant's config values. InitBeforeLoad registers the start-up step, which draws a variant,
 * sends the process event and then offers GetABValue to ConfigSystem. The variant id persisted
 * under a test's unique name links these parts: the draw writes it, and the value lookup and the
 * status texts read it. A negative id means that the test has no variant.
 */
#include "game/Modules/Utility/ABTest/ABHelper.h"

#include <memory>
#include <set>
#include <vector>

#include <fmt/format.h>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Statics.h"
#include "game/Modules/Analytics/AnalyticsManager.h"
#include "game/Modules/Analytics/AttributionHelper.h"
#include "game/Modules/Analytics/SegmentationHelper.h"
#include "game/Modules/Utility/ABTest/ABTestData.h"
#include "game/Modules/Utility/Backend/CountryHelper.h"
#include "game/Modules/Utility/Backend/NuboIdHelper.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "game/Modules/Utility/Initializer/Initializer.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"
#include "game/Modules/Utility/RemoteConfig/FirebaseRemoteConfigInitializer.h"
#include "game/Modules/Utility/RemoteConfig/RemoteConfigDataHelper.h"
#include "game/Modules/Utility/RemoteConfig/RemoteConfigHelper.h"
#include "game/Modules/Utility/Retention/RetentionHelper.h"
#include "game/Modules/Utility/Version/VersionHelper.h"

namespace quorlin {
namespace {
struct State {
    std::shared_ptr<const ABTestData> _cachedABData;
    // Set before the lookup and kept even when it yields null, so the lookup is made once and the
    // data does not change under a running session.
    bool _isDataFetched = false;
    std::set<std::string> staleIdsLogged;  // tests whose stored id names no variant, logged once per run
    AnalyticsManager::Subscription parameters;
    AnalyticsManager::Subscription customParameters;
};
State& S() { return engine::StaticState<State>::Get(); }

// The default of -1 is also what a refused player gets, so both read as having no variant.
PersistedItem<int> VariantItem(const std::string& uniqueName) {
    return {ABHelper::GetABPersistenceKey(uniqueName), -1};
}
// The default of -1 marks a number not drawn yet; CanParticipate draws when it reads a value below
// 0.
PersistedItem<float> RandomItem(const std::string& uniqueName) {
    return {ABHelper::GetFixedRandomValueKey(uniqueName), -1.0f};
}

const ABTestData* ABData() {
    State& s = S();
    // Before the remote config is complete this returns the still empty cache without marking the
    // data as fetched, so a later call can load it.
    if (s._isDataFetched ||
        Initializer::GetInitializationStatus(InitializableType::RemoteConfig) != InitializationStatus::Completed)
        return s._cachedABData.get();
    s._isDataFetched = true;
    s._cachedABData = RemoteConfigHelper::GetValue<ABTestData>(ABHelper::REMOTE_CONFIG_KEY, false);
    return s._cachedABData.get();
}

const char* SessionVersionStatusName(SessionVersionStatus status) {
    switch (status) {
        case SessionVersionStatus::NotDetermined: return "NotDetermined";
        case SessionVersionStatus::NoChange: return "NoChange";
        case SessionVersionStatus::NewInstall: return "NewInstall";
        case SessionVersionStatus::Updated: return "Updated";
    }
    return "NotDetermined";
}

// Called after ProcessABTests, so ab_values already includes a variant drawn in this start.
void SendProcessEvent() {
    AnalyticsManager::SendEvent("ab_process",
                                {{"country_code", CountryHelper::GetCountryCode()},
                                 {"ab_values", ABHelper::GetABStatusString()},
                                 {"attribution", AttributionHelper::GetConversionDataCampaign()},
                                 {"attribution_source", AttributionHelper::GetConversionMediaSource()},
                                 {"level_index", std::to_string(LevelHelper::GetLevelIndex())},
                                 {"cohort", std::to_string(RetentionHelper::GetCohortDay())},
                                 {"existing_user", SessionVersionStatusName(VersionHelper::GetSessionVersionStatus())},
                                 {"platform_condition", "android"},
                                 {"segmentation", SegmentationHelper::ParseSegmentationDataToString()},
                                 {"version", std::to_string(VersionHelper::Version())},
                                 {"user_id", NuboIdHelper::GetID()}});
}

void AddToAnyEventParameters(ParameterDictionary& parameters) {
    // Five fields of -3 tell events sent without a successful remote fetch apart from the -2 and
    // -1 texts of GetABStatusString.
    const bool fetched = FirebaseRemoteConfigInitializer::GetStatus() == FirebaseRemoteConfigStatus::Success;
    parameters.Set("ab_values", fetched ? ABHelper::GetABStatusString() : std::string("-3:-3:-3:-3:-3"));
}

// Cuts the status text at its colons and gives the pieces to the five names in order:
// "k1:Price:2:7:0" sets ab_unique_id to k1, ab_name to Price, ab_version to 2, ab_remote_version
// to 7 and ab_group to 0.
void AddToAnyEventCustomParameters(ParameterDictionary& parameters) {
    static constexpr const char* kNames[] = {"ab_unique_id", "ab_name", "ab_version", "ab_remote_version", "ab_group"};
    const std::string status = ABHelper::GetABStatusString();
    size_t start = 0;
    for (const char* name : kNames) {
        const size_t colon = status.find(':', start);
        parameters.Set(name, status.substr(start, colon == std::string::npos ? std::string::npos : colon - start));
        // After the last piece the start moves to the end of the text, so names left over get an
        // empty value instead of the last piece again.
        if (colon == std::string::npos) {
            start = status.size();
            continue;
        }
        start = colon + 1;
    }
}

class ABTestingItem final : public IInitializable {
public:
    void Initialize(std::function<void(InitializableType)> callback) override {
        // The draw comes before the provider is added, so test conditions are evaluated before
        // this step offers variant values to ConfigSystem.
        ABHelper::ProcessABTests();
        SendProcessEvent();
        ConfigSystem::AddConfigValueProvider(&ABHelper::GetABValue);
        // Reported last, so whatever waits for ABTesting finds the variant drawn and the provider
        // in place.
        callback(InitializableType::ABTesting);
    }
};
}  // namespace

void ABHelper::InitBeforeLoad() {
    // The step depends on RemoteConfig because ABData returns nothing before it completes, and on
    // Attribution because the process event carries the campaign and the media source.
    Initializer::AddToInitializables(InitializableItem(
        InitializableType::ABTesting,
        {InitializableType::RemoteConfig, InitializableType::Attribution, InitializableType::RemoteContent},
        std::make_shared<ABTestingItem>(), Initializer::GetInitializationModeForDynamics()));
    // The subscriptions are kept in the static state, so they last beyond this call.
    S().parameters = AnalyticsManager::GatherAnyEventParameters(&AddToAnyEventParameters);
    S().customParameters = AnalyticsManager::GatherAnyEventCustomParameters(&AddToAnyEventCustomParameters);
}

// Goes through the tests in document order and returns the first usable value for the key among
// the stored variants. A variant without a value for the key lets the search go on to the next
// test; nullopt means that no test sets it.
std::optional<std::string> ABHelper::GetABValue(ConfigKey key) {
    const ABTestData* data = ABData();
    if (!data) return std::nullopt;
    for (const auto& test : data->Items) {
        if (test.Variants.empty()) continue;
        const std::string uniqueName = test.GetUniqueName();
        const int id = GetVariantId(uniqueName);
        if (id < 0) continue;
        const ABTestVariant* variant = nullptr;
        for (const auto& candidate : test.Variants)
            if (candidate.VariantID == id) {
                variant = &candidate;
                break;
            }
        // The document changed after the draw: the id stays stored (the
        // variant may come back), and the test gives nothing meanwhile.
        if (!variant) {
            // The insert succeeds only the first time, so a test is reported once although this
            // runs for many key lookups.
            if (S().staleIdsLogged.insert(uniqueName).second)
                engine::Log::Warning(
                    fmt::format("AB test {} holds variant {}, which it no longer has", uniqueName, id));
            continue;
        }
        if (const std::string* value = FirstUsableValue(variant->ConfigItems, key)) return *value;
    }
    return std::nullopt;
}

// Gives one group of key, name, version, remote data version and variant id per assigned test,
// joined by "$", such as "k1:Price:2:7:0$k2:Shop:1:7:3". The fields are -2 without test data and
// -1 when no test is assigned; the remote data version is filled in either way.
std::string ABHelper::GetABStatusString() {
    const int dataVersion = RemoteConfigDataHelper::GetRemoteConfigDataVersion();
    const ABTestData* data = ABData();
    if (!data) return fmt::format("-2:-2:-2:{}:-2", dataVersion);
    std::string text;
    for (const auto& test : data->Items) {
        const int id = GetVariantId(test.GetUniqueName());
        if (id == -1) continue;
        if (!text.empty()) text += "$";
        text += fmt::format("{}:{}:{}:{}:{}", test.UniqueKey, test.Name, test.Version, dataVersion, id);
    }
    return text.empty() ? fmt::format("-1:-1:-1:{}:-1", dataVersion) : text;
}

// Reports only the first assigned test in document order, with the same -2 and -1 as the status
// text.
std::string ABHelper::GetActiveABVariant() {
    const ABTestData* data = ABData();
    if (!data) return "-2";
    for (const auto& test : data->Items)
        if (IsValueAssignedForAB(test.GetUniqueName())) return std::to_string(GetVariantId(test.GetUniqueName()));
    return "-1";
}

bool ABHelper::IsValueAssignedForAB(const std::string& uniqueName) { return GetVariantId(uniqueName) >= 0; }
int ABHelper::GetVariantId(const std::string& uniqueName) { return PersistenceManager::Get(VariantItem(uniqueName)); }
void ABHelper::SetABVariantId(const std::string& uniqueName, int id) {
    PersistenceManager::Set(VariantItem(uniqueName), id);
}

int ABHelper::GetABVariant() {
    // Follows the stored name of the active test, not the document, so it needs no remote data; -1
    // also stands for no active test.
    const std::string active = PersistenceManager::Get(PersistedTypes::ActiveABTestName);
    return active.empty() ? -1 : GetVariantId(active);
}
void ABHelper::SetABVariant(int id) {
    const std::string active = PersistenceManager::Get(PersistedTypes::ActiveABTestName);
    // Without an active test there is no key to store under, so the id is dropped.
    if (!active.empty()) SetABVariantId(active, id);
}

std::string ABHelper::GetABStatusPersistenceKey(const std::string& name, int id) {
    return fmt::format("abtest_{}_variant_{}_status", name, id);
}

void ABHelper::ProcessABTests() {
    const ABTestData* data = ABData();
    if (!data || data->Items.empty()) return;
    const std::string active = PersistenceManager::Get(PersistedTypes::ActiveABTestName);
    if (!active.empty()) {
        // An active test that is still in the document keeps its variant, and nothing new is
        // drawn.
        for (const auto& test : data->Items)
            if (test.GetUniqueName() == active) return;
        // The active test has left the document. Only its name is cleared; its variant id stays
        // stored under its own key.
        PersistenceManager::Set(PersistedTypes::ActiveABTestName, std::string());
    }
    for (const auto& test : data->Items) {
        // A test that already holds a variant ends the pass, so no later test is drawn beside it.
        if (GetVariantId(test.GetUniqueName()) >= 0) return;
        // A test that refuses the player lets the loop try the next; the first that accepts
        // becomes the active one and ends the pass.
        if (TryProcessABItem(test)) {
            PersistenceManager::Set(PersistedTypes::ActiveABTestName, test.GetUniqueName());
            return;
        }
    }
}

// The random number is drawn once per test and stored, so the answer stays the same between starts
// unless the ratio changes. A stored 0.3 is out at a ratio of 0.2 and in once the ratio is raised
// to 0.5.
bool ABHelper::CanParticipate(const ABTestItem& test) {
    const auto item = RandomItem(test.GetUniqueName());
    float value = PersistenceManager::Get(item);
    if (value < 0) {
        value = engine::Random::Value();
        PersistenceManager::Set(item, value);
    }
    return value < test.ParticipationRatio;
}

bool ABHelper::TryProcessABItem(const ABTestItem& test) {
    if (!CanParticipate(test)) {
        SetABVariantId(test.GetUniqueName(), -1);
        return false;
    }
    // Failed conditions store no variant, so a later start can check the same test again.
    if (ConfigSystem::ProcessesConditions(test.Conditions, test.LogicalOperator) != ProcessResult::Success)
        return false;
    // The weights need not add up to 1, since the draw ranges over their actual sum.
    float sum = 0;
    for (const auto& variant : test.Variants) sum += variant.Weight;
    SetABVariantId(test.GetUniqueName(), GetWeightedRandomVariant(test, engine::Random::Range(0.0f, sum)));
    return true;
}

// Takes the weights off x until it is used up. With weights 1 and 3, an x of 0.5 falls to -0.5 and
// picks the first variant; 2.5 goes to 1.5, then -1.5, and picks the second.
int ABHelper::GetWeightedRandomVariant(const ABTestItem& test, float x) {
    for (const auto& variant : test.Variants) {
        x -= variant.Weight;
        if (x <= 0) return variant.VariantID;
    }
    // Reached with an empty variant list, or when float rounding leaves a small remainder after
    // the last weight.
    return 0;
}

void ABHelper::DebugAbTests() {
    const ABTestData* data = ABData();
    if (!data || data->Items.empty()) {
        engine::Log::Info("No AB Tests found");
        return;
    }
    for (const auto& test : data->Items) {
        // Only reads the stored number and never draws one, so logging does not affect
        // participation; a number not drawn yet is printed as 0.
        const float value = PersistenceManager::Get(RandomItem(test.GetUniqueName()));
        engine::Log::Info("AB Test: " + test.GetUniqueName());
        engine::Log::Info(fmt::format("Value : {}", value < 0 ? 0.0f : value));
    }
}

}  // namespace quorlin
