/*
 * Drives A/B enrolment through whole app runs. A test publishes a document of tests as
 * "new_ab_system_2" beside "config_2", starts the app with ABHelper::InitBeforeLoad, then reads
 * the outcome back as variant ids, a configuration value, a status string and analytics
 * parameters. Stored ids and the active test's name outlive Restart, so later runs build on
 * earlier ones or on values planted in between. Whatever a run is to see has to be published or
 * planted before that run starts.
 */
#include <gtest/gtest.h>

#include "game/Modules/Analytics/AnalyticsManager.h"
#include "game/Modules/Utility/ABTest/ABHelper.h"
#include "game/Modules/Utility/ABTest/ABTestData.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "game/Modules/Utility/Initializer/Initializer.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"
#include "sdk/RemoteConfig/RemoteConfigService.h"
#include "tests/support/RemoteConfigFixture.h"

namespace quorlin {
namespace {
using nlohmann::json;

class ABHelperTest : public test::RemoteConfigFixture {
protected:
    // A test whose variants each set SagaStartLevel to their own value.
    static json Test(const std::string& key, const std::string& name, float ratio,
                     const std::vector<std::pair<int, std::string>>& variants, json conditions = json::array()) {
        // Every call below passes a single variant, so the expected id is known without fixing the
        // variant draw; only the participation draw or a condition can keep a player out.
        json list = json::array();
        for (const auto& [id, value] : variants)
            list.push_back({{"VariantID", id},
                            {"Weight", 1},
                            {"ConfigItems", json::array({Container(json::array(), {{"SagaStartLevel", value}})})}});
        // Key and name joined form the name a test is stored under, so "k1" and "first" become
        // "k1first". The version 3 comes back as the third field of the status string.
        return {{"Name", name},     {"UniqueKey", key},         {"ParticipationRatio", ratio},
                {"Variants", list}, {"Conditions", conditions}, {"LogicalOperator", 0},
                {"Version", 3}};
    }
    void PublishTests(const std::vector<json>& tests) {
        // The 9 given to Config2 comes back as the fourth field of the status strings, so changing
        // it breaks those expectations.
        Publish({{"new_ab_system_2", json{{"Items", tests}}.dump()}, {"config_2", Config2({}, 9)}});
    }
    void StartWithAB() {
        // The second function tells when ABTesting has finished initializing; the assertions after
        // a start count on enrolment being over by then.
        Start([] { ABHelper::InitBeforeLoad(); },
              [] { return Initializer::IsInitCompleted(InitializableType::ABTesting); });
    }
    // The order matters: before runs after the restart and ahead of startup, so what it stores is
    // already there when enrolment looks. An empty function is skipped because calling one would
    // throw.
    void NextRunWithAB(const std::function<void()>& before = {}) {
        Restart();
        if (before) before();
        StartWithAB();
    }
    // Fixes the draw that is compared with the participation ratio. The key comes from ABHelper
    // itself, so the value lands where enrolment looks for it.
    static void SetRandom(const std::string& uniqueName, float value) {
        PersistenceManager::Set(PersistedItem<float>{ABHelper::GetFixedRandomValueKey(uniqueName), -1.0f}, value);
    }
    // Sends a fresh event so that the custom parameters are those of the present state; a
    // parameter that is absent reads as an empty string.
    std::string Custom(const std::string& key) {
        AnalyticsManager::SendEvent("probe");
        const ParamValue* value = recorder->Last("probe")->customParameters.TryGet(key);
        return value ? value->ToString() : "";
    }
};

TEST_F(ABHelperTest, TheWeightedDrawSubtractsWeightsInOrder) {
    ABTestItem test;
    // The weights add up to 4. Up to 1 the draw belongs to variant 4; 1.01 leaves 0.01 after
    // subtracting 1, which falls within variant 8's weight of 3.
    test.Variants = {{4, 1, {}}, {8, 3, {}}};
    struct Case {
        float x;
        int variant;
    };
    // Both upper bounds are inclusive: 1.0 still gives variant 4, and 4 leaves 3, which still
    // gives variant 8. 4.5 leaves 3.5, more than the last weight, so no variant is chosen and the
    // result is 0.
    for (const Case c : {Case{0, 4}, Case{1.0f, 4}, Case{1.01f, 8}, Case{4, 8}, Case{4.5f, 0}}) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(ABHelper::GetWeightedRandomVariant(test, c.x), c.variant);
    }
}

// A player above a test's ratio is stored as outside it and tried for the
// next test in the same run; the enrolled variant answers the configuration
// ahead of remote configuration, and the assignment stays across runs.
TEST_F(ABHelperTest, APlayerOutsideOneTestIsEnrolledInTheNextAndItsVariantAnswers) {
    PublishTests({Test("k1", "first", 0.25f, {{1, "7"}}), Test("k2", "second", 1.0f, {{5, "2"}})});
    // 0.30 lies above the first test's ratio of 0.25, so the player falls outside it. The second
    // test needs no fixed draw, as its ratio is 1.0.
    SetRandom("k1first", 0.30f);
    StartWithAB();
    EXPECT_EQ(ABHelper::GetVariantId("k1first"), -1);
    EXPECT_EQ(ABHelper::GetVariantId("k2second"), 5);
    EXPECT_EQ(PersistenceManager::Get(ABHelper::PersistedTypes::ActiveABTestName), "k2second");
    EXPECT_EQ(ConfigSystem::GetInt(ConfigKey::SagaStartLevel), 2);
    // The fields are key, name, test version, configuration version and variant id, parted by
    // colons.
    EXPECT_EQ(ABHelper::GetABStatusString(), "k2:second:3:9:5");
    EXPECT_EQ(ABHelper::GetActiveABVariant(), "5");
    EXPECT_EQ(ABHelper::GetABVariant(), 5);

    const auto process = recorder->Named("ab_process");
    ASSERT_EQ(process.size(), 1u);
    EXPECT_EQ(process[0].parameters.TryGet("ab_values")->ToString(), "k2:second:3:9:5");
    EXPECT_EQ(process[0].parameters.TryGet("platform_condition")->ToString(), "android");
    EXPECT_EQ(process[0].parameters.TryGet("existing_user")->ToString(), "NewInstall");
    EXPECT_EQ(Custom("ab_unique_id"), "k2");
    EXPECT_EQ(Custom("ab_group"), "5");

    // Nothing is published or planted here, so the same variant must come from what the first run
    // stored.
    NextRunWithAB();
    EXPECT_EQ(ABHelper::GetVariantId("k2second"), 5);
    EXPECT_EQ(ConfigSystem::GetInt(ConfigKey::SagaStartLevel), 2);
}

TEST_F(ABHelperTest, ATestWhoseConditionsRejectStoresNothingAndIsTriedAgainAtTheNextStart) {
    // A new player does not meet this condition; setting the level index to 5 before the second
    // start does.
    const json laterLevels = json::array({Condition("LevelCondition", {{"Level", 5}, {"Operator", "GreaterOrEqual"}})});
    PublishTests({Test("k1", "late", 1.0f, {{2, "4"}}, laterLevels)});
    StartWithAB();
    EXPECT_EQ(ABHelper::GetVariantId("k1late"), -1);
    // GetVariantId gives -1 both for a player stored as outside and for one with nothing stored,
    // so this check is what tells the two apart.
    EXPECT_FALSE(ABHelper::IsValueAssignedForAB("k1late"));
    EXPECT_EQ(PersistenceManager::Get(ABHelper::PersistedTypes::ActiveABTestName), "");
    // With a document present but no test held, the test fields read -1 while the configuration
    // version is still reported.
    EXPECT_EQ(ABHelper::GetABStatusString(), "-1:-1:-1:9:-1");

    NextRunWithAB([] { LevelHelper::SetLevelIndex(5); });
    EXPECT_EQ(ABHelper::GetVariantId("k1late"), 2);
    EXPECT_EQ(ConfigSystem::GetInt(ConfigKey::SagaStartLevel), 4);
}

// The active test left the document: its name is cleared and the walk starts
// again; a test already holding an id stops the walk, and both held ids are
// reported, the second test's key following the first id in "ab_group".
TEST_F(ABHelperTest, WithTwoTestsHeldBothAreReportedAndEveryHeldIdIsConsulted) {
    PublishTests({Test("k1", "old", 1.0f, {{3, "6"}})});
    StartWithAB();
    ASSERT_EQ(ABHelper::GetVariantId("k1old"), 3);

    // The new test stands first and admits everyone, so the restarted walk enrols the player there
    // before it meets the held "k1old".
    PublishTests({Test("k2", "new", 1.0f, {{1, "2"}}), Test("k1", "old", 1.0f, {{3, "6"}})});
    NextRunWithAB([] { PersistenceManager::Set(ABHelper::PersistedTypes::ActiveABTestName, "gone"); });
    EXPECT_EQ(PersistenceManager::Get(ABHelper::PersistedTypes::ActiveABTestName), "k2new");
    EXPECT_EQ(ABHelper::GetABStatusString(), "k2:new:3:9:1$k1:old:3:9:3");
    EXPECT_EQ(Custom("ab_group"), "1$k1");
    // Both held tests set this key; the answer is "2" from k2 and not "6" from k1.
    EXPECT_EQ(ConfigSystem::GetInt(ConfigKey::SagaStartLevel), 2);

    // The active test still in the document: nobody is enrolled anew.
    PublishTests({Test("k3", "newest", 1.0f, {{1, "8"}}), Test("k2", "new", 1.0f, {{1, "2"}})});
    NextRunWithAB();
    // "k3newest" stands first with ratio 1.0, so it would have taken the player had the walk run
    // again.
    EXPECT_EQ(ABHelper::GetVariantId("k3newest"), -1);
}

// The document changed after the draw: the stored id names no variant. The
// test gives no value (logged once), the next held test answers, and the id
// stays for a later document.
TEST_F(ABHelperTest, AStoredIdThatNamesNoVariantGivesNothingAndStays) {
    PublishTests({Test("k1", "a", 1.0f, {{9, "6"}}), Test("k2", "b", 1.0f, {{4, "2"}})});
    NextRunWithAB([] {
        ABHelper::SetABVariantId("k1a", 1);
        ABHelper::SetABVariantId("k2b", 4);
        PersistenceManager::Set(ABHelper::PersistedTypes::ActiveABTestName, "k1a");
    });
    // Asked twice on purpose: the second read would add another warning if the log were written at
    // each lookup.
    EXPECT_EQ(ConfigSystem::GetInt(ConfigKey::SagaStartLevel), 2);
    EXPECT_EQ(ConfigSystem::GetInt(ConfigKey::SagaStartLevel), 2);
    size_t warnings = 0;
    for (const auto& entry : Logs().Entries())
        warnings += entry.message.find("AB test k1a holds variant 1") != std::string::npos;
    EXPECT_EQ(warnings, 1u);
    EXPECT_EQ(ABHelper::GetVariantId("k1a"), 1);
}

TEST_F(ABHelperTest, WithoutADocumentNobodyIsEnrolledAndTheStatusSaysSo) {
    Publish({{"config_2", Config2({}, 9)}});
    StartWithAB();
    // -2 marks a missing test document, unlike the -1 of a document without a held test. The
    // configuration version is still known.
    EXPECT_EQ(ABHelper::GetABStatusString(), "-2:-2:-2:9:-2");
    EXPECT_EQ(ABHelper::GetActiveABVariant(), "-2");
    EXPECT_EQ(ConfigSystem::GetInt(ConfigKey::SagaStartLevel), 3);
    // The failure is set between restart and startup, so this run's fetch meets it. All five
    // fields then read -3, the configuration version among them.
    NextRunWithAB([] { sdk::RemoteConfigService::SetFetchFailure("offline"); });
    AnalyticsManager::SendEvent("probe");
    EXPECT_EQ(recorder->Last("probe")->parameters.TryGet("ab_values")->ToString(), "-3:-3:-3:-3:-3");
}

}  // namespace
}  // namespace quorlin
