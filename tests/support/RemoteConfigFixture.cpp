#include "tests/support/RemoteConfigFixture.h"

#include <gtest/gtest.h>

#include "engine/WebRequest.h"
#include "game/Modules/Analytics/Analytics.h"
#include "game/Modules/Feature/SeasonalEvent/SeasonalEventLevelData.h"
#include "game/Modules/Utility/Config/ConfigDataValidator.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "game/Modules/Utility/Initializer/Initializer.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/RemoteConfig/FirebaseRemoteConfigInitializer.h"
#include "game/Modules/Utility/RemoteConfig/RemoteConfigHelper.h"
#include "game/Modules/Utility/RemoteContent/RemoteCatalogData.h"
#include "sdk/Analytics/AnalyticsService.h"
#include "tests/support/TestBackend.h"

namespace quorlin::test {

void RemoteConfigFixture::Publish(const nlohmann::json& values) const {
    backend.AddContent("remote_config.json", values.dump());
}

void RemoteConfigFixture::Start(const std::function<void()>& registerMore, const std::function<bool()>& until) {
    engine::WebRequest::Configure(TestBackend::ClientSettings());
    Analytics::InitInternal();
    recorder = AddRecordingPlatform();
    bool available = false;
    sdk::AnalyticsService::CheckAndFixDependenciesAsync([&](sdk::DependencyStatus) { available = true; });
    // The dependency check answers through a callback, so frames run until it has, before the
    // configuration items are registered.
    ASSERT_TRUE(TickUntil([&] { return available; }));
    // The built-in values, with the record classes of the keys they hold.
    LevelHelper::Initialize();
    ConfigDataValidator::AddValidationClass<RemoteCatalogData>();
    ConfigDataValidator::AddValidationClass<SeasonalEventLevelData>();
    ConfigSystem::AddToInitializer();
    FirebaseRemoteConfigInitializer::AddSelf();
    RemoteConfigHelper::InitBeforeLoad();
    // Extra items must join before Initialize starts the graph.
    if (registerMore) registerMore();
    Initializer::Initialize({});
    ASSERT_TRUE(
        TickUntil(until ? until : [] { return Initializer::IsInitCompleted(InitializableType::RemoteConfig); }));
}

void RemoteConfigFixture::NextRun(const std::function<void()>& beforeStart, const std::function<void()>& registerMore) {
    Restart();
    // Runs between the restart and the new start, the place to publish other values or change
    // stored data for the next run.
    if (beforeStart) beforeStart();
    Start(registerMore);
}

nlohmann::json RemoteConfigFixture::Condition(const std::string& className, nlohmann::json fields) {
    // Adds the type name to the caller's fields, replacing any "$type" already there; `fields`
    // must therefore be an object.
    fields["$type"] = "Modules.Utility.ConfigSystem.Conditions." + className + ", Quorlin";
    return fields;
}

nlohmann::json RemoteConfigFixture::Container(nlohmann::json conditions,
                                              const std::vector<std::pair<std::string, std::string>>& items) {
    // Starts as an array, so a container without items holds an empty list and not null.
    nlohmann::json configs = nlohmann::json::array();
    for (const auto& [key, value] : items) configs.push_back({{"Key", key}, {"Value", value}});
    // Both lists sit one level deeper, inside an object with a key of the same name, as in
    // Conditions.Conditions.
    return {{"Conditions", {{"Conditions", std::move(conditions)}}},
            {"Configs", {{"Configs", std::move(configs)}}},
            {"LogicalOperator", 0},
            {"UniqueId", "c"}};
}

std::string RemoteConfigFixture::Config2(const std::vector<nlohmann::json>& containers, int dataVersion) {
    // Returned as text because the remote value is itself a string; Publish escapes it once more
    // when it dumps the whole document.
    return nlohmann::json{{"Items", containers}, {"DataVersion", dataVersion}}.dump();
}

// Needs a prior Start, which creates the recorder; after NextRun it counts only the new run's
// events.
size_t RemoteConfigFixture::EventCount(const std::string& name) const { return recorder->Named(name).size(); }

}  // namespace quorlin::test
