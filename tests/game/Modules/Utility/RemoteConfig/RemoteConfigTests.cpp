/*
 * Runs remote configuration from a published document to the values the game reads, covering
 * validation, the disk cache, failed fetches, the locker and the hand-over to remote content. A
 * test publishes keys on a test backend, starts the program, and reads results through
 * ConfigSystem, the cache helpers and recorded analytics events. NextRun begins another run over
 * the same disk cache, which is how the tests separate what a run remembers from what is stored.
 * SagaStartLevel serves as the probe: its built-in value is 3, so the published values 2 and 4
 * show that a document was used.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <fmt/format.h>

#include "engine/Paths.h"
#include "game/Modules/Analytics/AnalyticsManager.h"
#include "game/Modules/Utility/Config/Conditions/Conditions.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "game/Modules/Utility/Initializer/Initializer.h"
#include "game/Modules/Utility/RemoteConfig/FirebaseRemoteConfigInitializer.h"
#include "game/Modules/Utility/RemoteConfig/RemoteConfigCacheHelper.h"
#include "game/Modules/Utility/RemoteConfig/RemoteConfigData.h"
#include "game/Modules/Utility/RemoteConfig/RemoteConfigDataHelper.h"
#include "game/Modules/Utility/RemoteConfig/RemoteConfigHelper.h"
#include "game/Modules/Utility/RemoteContent/RemoteContentSystem.h"
#include "game/Modules/Utility/Version/VersionHelper.h"
#include "game/Modules/Utils/DateTimeUtils.h"
#include "sdk/RemoteConfig/RemoteConfigService.h"
#include "tests/support/RemoteConfigFixture.h"

namespace quorlin {
namespace {
namespace fs = std::filesystem;
using nlohmann::json;

class RemoteConfigTest : public test::RemoteConfigFixture {
protected:
    // config_2 with SagaStartLevel `value` for every player of this build.
    static std::string SagaStart(const std::string& value, int dataVersion = 7) {
        return Config2({Container(json::array({Condition("PlatformCondition", {{"EnabledForAndroid", true}})}),
                                  {{"SagaStartLevel", value}})},
                       dataVersion);
    }
    // Sends a throwaway event and reads what was attached to it as custom parameters. A missing
    // event or key gives "", the same as an empty value.
    std::string CustomValue(const std::string& key) {
        AnalyticsManager::SendEvent("probe");
        const auto* probe = recorder->Last("probe");
        const ParamValue* value = probe ? probe->customParameters.TryGet(key) : nullptr;
        return value ? value->ToString() : "";
    }
    // Works like CustomValue but reads the event's ordinary parameters, a separate collection.
    std::string Parameter(const std::string& key) {
        AnalyticsManager::SendEvent("probe");
        const auto* probe = recorder->Last("probe");
        const ParamValue* value = probe ? probe->parameters.TryGet(key) : nullptr;
        return value ? value->ToString() : "";
    }
    fs::path CacheFile() const { return RemoteConfigCacheHelper::CacheFile("RemoteConfigData"); }
};

// The first matching container wins; a container meant for another platform
// is not checked, so its bad value does not reject the document; the valid
// document is kept on disk with its conditions' full class names.
TEST_F(RemoteConfigTest, TheFirstMatchingContainerAnswersAndTheDocumentIsKeptOnDisk) {
    // The first container is switched off for Android, so its bad value is skipped. The second
    // matches and gives 2. The third has no conditions and would give 5, but it comes too late;
    // its unknown key does not reject the document.
    Publish(
        {{"config_2", Config2({Container(json::array({Condition("PlatformCondition", {{"EnabledForAndroid", false}})}),
                                         {{"SagaStartLevel", "not a number"}}),
                               Container(json::array({Condition("LevelCondition", {{"Level", 1}, {"Operator", 4}})}),
                                         {{"SagaStartLevel", "2"}}),
                               Container(json::array(), {{"SagaStartLevel", "5"}, {"UnknownKey", "x"}})},
                              11)}});
    Start();
    EXPECT_EQ(FirebaseRemoteConfigInitializer::GetStatus(), FirebaseRemoteConfigStatus::Success);
    EXPECT_EQ(sdk::RemoteConfigService::ConfigSettings().FetchTimeoutInMilliseconds, 10000u);
    EXPECT_EQ(sdk::RemoteConfigService::ConfigSettings().MinimumFetchIntervalInMilliseconds, 0u);
    EXPECT_EQ(sdk::RemoteConfigService::DocumentUrl(), backend.Url("/remote_config.json"));
    EXPECT_EQ(EventCount("config_fetch_duration"), 1u);

    EXPECT_EQ(ConfigSystem::GetInt(ConfigKey::SagaStartLevel), 2);
    EXPECT_EQ(RemoteConfigDataHelper::GetRemoteConfigDataVersion(), 11);
    // In these tests a freshly accepted document leaves "2:", a fall back to the cached copy "1:",
    // a key found nowhere "0:" and the locker "3:" for each key read.
    EXPECT_EQ(RemoteConfigCacheHelper::GetValidationsString(), "2:");
    EXPECT_EQ(EventCount("remote_config_validation_failed"), 0u);
    // The parts are the fetch status, the validations, the time of the last successful fetch and
    // the time of the last failed one, which is 0 while none has failed.
    EXPECT_EQ(Parameter("remote_details"),
              "Success,2:," + std::to_string(RemoteConfigHelper::GetLastFetchTime()) + ",0");
    EXPECT_EQ(RemoteConfigHelper::GetLastFetchTime(), DateTimeUtils::GetSecondsSinceEpochUTC());
    EXPECT_EQ(CustomValue("remote_config_validations"), "2:");
    EXPECT_EQ(CustomValue("ab_status"), "Success");

    // The copy handed out of the memory cache and the copy on disk keep
    // their condition classes.
    for (int i = 0; i < 2; ++i) {
        auto document = RemoteConfigHelper::GetValue<RemoteConfigData>("config_2", true);
        ASSERT_TRUE(document);
        ASSERT_EQ(document->Items.size(), 3u);
        // The cast gives null if the condition came back as a different class, so this checks the
        // real type behind the base pointer. Index 1 is the container with the level condition.
        EXPECT_TRUE(dynamic_cast<const LevelCondition*>(document->Items[1].GetConditions().at(0).get()));
    }
    std::ifstream in(CacheFile());
    std::string error;
    RemoteConfigData onDisk;
    ASSERT_TRUE(onDisk.Read(json::parse(in), error)) << error;
    EXPECT_TRUE(dynamic_cast<const LevelCondition*>(onDisk.Items[1].GetConditions().at(0).get()));
}

// The first run caches a document with 2. Later runs fetch "abc" and then broken JSON; both are
// refused, and the answer stays 2 instead of dropping to the built-in 3.
TEST_F(RemoteConfigTest, ARejectedDocumentLeavesTheLastGoodCopyInUse) {
    Publish({{"config_2", SagaStart("2")}});
    Start();
    ASSERT_EQ(ConfigSystem::GetInt(ConfigKey::SagaStartLevel), 2);

    Publish({{"config_2", SagaStart("abc")}});
    NextRun();
    EXPECT_EQ(ConfigSystem::GetInt(ConfigKey::SagaStartLevel), 2);
    const auto failures = recorder->Named("remote_config_validation_failed");
    // Asserted because the checks below index the first failure.
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].parameters.TryGet("source")->ToString(), "Remote");
    EXPECT_EQ(failures[0].parameters.TryGet("key")->ToString(), "config_2");
    EXPECT_FALSE(failures[0].parameters.TryGet("error_value")->ToString().empty());
    EXPECT_EQ(RemoteConfigCacheHelper::GetValidationsString(), "1:");

    // A document that is not JSON at all is rejected the same way.
    Publish({{"config_2", "{not json"}});
    NextRun();
    EXPECT_EQ(ConfigSystem::GetInt(ConfigKey::SagaStartLevel), 2);
    // One and not two: the count covers the current run, so the failure of the run before is not
    // included.
    EXPECT_EQ(EventCount("remote_config_validation_failed"), 1u);
}

TEST_F(RemoteConfigTest, AFailedFetchReadsTheCacheAndTheEventsSayFailure) {
    Publish({{"config_2", SagaStart("2")}});
    Start();
    ASSERT_EQ(ConfigSystem::GetInt(ConfigKey::SagaStartLevel), 2);
    // Taken before the failing run, because the details sent after a failure must still carry the
    // time of the last success.
    const int succeeded = RemoteConfigHelper::GetLastFetchTime();
    NextRun([] { sdk::RemoteConfigService::SetFetchFailure("no network"); });
    EXPECT_EQ(FirebaseRemoteConfigInitializer::GetStatus(), FirebaseRemoteConfigStatus::Failure);
    EXPECT_EQ(EventCount("remote_config_init_failed_exception2"), 1u);
    EXPECT_TRUE(Logs().Contains("Remote config failed to initialize: no network"));
    EXPECT_EQ(ConfigSystem::GetInt(ConfigKey::SagaStartLevel), 2);
    // The helper reports the cached read as "1:" while the events of the same run carry "-1:-1:",
    // so the two cannot stand in for each other.
    EXPECT_EQ(RemoteConfigCacheHelper::GetValidationsString(), "1:");
    const int failed = RemoteConfigHelper::GetLastFetchFailTime();
    EXPECT_EQ(failed, DateTimeUtils::GetSecondsSinceEpochUTC());
    EXPECT_EQ(Parameter("remote_details"),
              "Failure,-1:-1:," + std::to_string(succeeded) + "," + std::to_string(failed));
    EXPECT_EQ(CustomValue("remote_config_validations"), "-1:-1:");
}

TEST_F(RemoteConfigTest, TheLockerDeletesTheCachesAndEveryReadAnswersNothing) {
    Publish({{"config_2", SagaStart("2")}});
    Start();
    ASSERT_EQ(ConfigSystem::GetInt(ConfigKey::SagaStartLevel), 2);
    // The file must exist first, or its absence after the locker run would prove nothing.
    ASSERT_TRUE(fs::exists(CacheFile()));
    // The document is still valid and still published, so the built-in 3 below is due to the
    // locker and not to a missing key.
    Publish({{"config_2", SagaStart("2")}, {"remote_config_locker_enabled", "true"}});
    NextRun();
    EXPECT_TRUE(FirebaseRemoteConfigInitializer::LockerEnabled());
    EXPECT_EQ(ConfigSystem::GetInt(ConfigKey::SagaStartLevel), 3) << "the built-in value";
    EXPECT_FALSE(fs::exists(RemoteConfigCacheHelper::CacheFolder()));
    EXPECT_FALSE(RemoteConfigHelper::GetValue<RemoteConfigData>("new_ab_system_2", true));
    // Two keys were read in this run, config_2 through ConfigSystem and new_ab_system_2 directly,
    // which accounts for the two entries.
    EXPECT_EQ(RemoteConfigCacheHelper::GetValidationsString(), "3:3:");
}

TEST_F(RemoteConfigTest, AKeyThatFoundNothingIsNotTriedAgainInTheSameRun) {
    // Another key is published so that the fetch itself succeeds and only config_2 is missing.
    Publish({{"other", "1"}});
    Start();
    EXPECT_FALSE(RemoteConfigHelper::GetValue<RemoteConfigData>("config_2", true));
    EXPECT_EQ(RemoteConfigCacheHelper::GetValidationsString(), "0:");
    // A valid copy appears on disk: this run does not look again, the next does.
    RemoteConfigData copy;
    std::string error;
    ASSERT_TRUE(copy.Read(json::parse(SagaStart("4")), error));
    // Puts the copy on disk behind the running program's back. The lookup above already found
    // nothing, so this run keeps answering the built-in 3; the next run reads the file and answers
    // 4.
    RemoteConfigCacheHelper::WriteFileCache("RemoteConfigData", copy);
    EXPECT_FALSE(RemoteConfigHelper::GetValue<RemoteConfigData>("config_2", true));
    EXPECT_EQ(ConfigSystem::GetInt(ConfigKey::SagaStartLevel), 3);
    NextRun();
    EXPECT_EQ(ConfigSystem::GetInt(ConfigKey::SagaStartLevel), 4);
    EXPECT_EQ(RemoteConfigCacheHelper::GetValidationsString(), "1:");
}

// Remote content waits for remote configuration, takes its content version
// from it and asks the content address of the backend settings.
TEST_F(RemoteConfigTest, RemoteContentStartsAfterRemoteConfigurationFromTheConfiguredAddress) {
    // Doubled braces are how fmt writes a literal brace. For build 57 the text becomes
    // {"CatalogDictionary": {"drd-b57": "9"}}.
    const std::string versions =
        fmt::format(R"({{"CatalogDictionary": {{"drd-b{}": "9"}}}})", VersionHelper::Version());
    Publish({{"config_2", Config2({Container(json::array(), {{"CatalogVersion", versions}})})}});
    const std::string catalogue = "/com.nubo.quorlin/Android/9/Android/remote_catalog.json";
    // Gives the position of the first request for a path in the server log, or -1 if there is
    // none. The surrounding spaces make the whole path match, so a request for the same name with
    // .gz added does not count.
    auto requested = [this](const std::string& path) {
        for (size_t i = 0; const auto& line : backend.LogLines()) {
            if (line.find(" " + path + " ") != std::string::npos) return static_cast<int>(i);
            ++i;
        }
        return -1;
    };
    Start([] { RemoteContentSystem::AddToInitializer(); }, [&] { return requested(catalogue) >= 0; });
    EXPECT_EQ(RemoteContentSystem::CatalogVersion(), "9");
    // Positions in the log stand for time, so a smaller one means that the configuration was asked
    // for before the catalogue.
    EXPECT_LT(requested("/remote_config.json"), requested(catalogue));
    EXPECT_TRUE(Initializer::IsInitCompleted(InitializableType::RemoteConfig));
}

}  // namespace
}  // namespace quorlin
