/*
 * Checks the progress that consecutive wins build up, the record it is stored in, the table that
 * turns it into pre-boosters, and the warnings about losing it. Wins and failures arrive as game
 * events, the helper updates its stored record, and the tests read back either the helper's answer
 * or the raw stored text. The configuration names a table by number, and the fixture points the
 * resource root at a folder of small tables written for the tests. An override can stand in front
 * of the stored progress for readers, so tests that set one clear it with -1 before they look at
 * the stored count again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Resources.h"
#include "game/Modules/Feature/WinStreakPreBooster/WinStreakPreBoosterHelper.h"
#include "game/Modules/Monetization/EndGameOffer/FailWarningHelper.h"
#include "game/Modules/Utility/GameEventHub/GameEventHubHelper.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"
#include "tests/game/Modules/Feature/MultiplierTestConfig.h"
#include "tests/support/AppFixture.h"

namespace quorlin {
namespace {
using H = WinStreakPreBoosterHelper;
using P = PreBoosterType;
using Rewards = std::vector<PreBoosterType>;

// Tables of the test's own, beside the shipped resources: 7 is the usual
// three stages (the second one bigger), 8 promises five stages but has one,
// 9 has a maximum of 0.
const char* kTable7 = R"({"maxProgressCount": 3, "stageRewards": [
    {"Items": [{"PreBoosterCount": 1, "PreBoosterType": 0}]},
    {"Items": [{"PreBoosterCount": 1, "PreBoosterType": 1}, {"PreBoosterCount": 2, "PreBoosterType": 2}]},
    {"Items": [{"PreBoosterCount": 1, "PreBoosterType": 0}]}],
  "preBoosterPrefabs": [{"PreBoosterType": 1, "PreBoosterInGameVisual": "Swap"},
                        {"PreBoosterType": 1, "PreBoosterInGameVisual": "SecondSwap"}]})";
const char* kTable8 = R"({"maxProgressCount": 5, "stageRewards": [
    {"Items": [{"PreBoosterCount": 2, "PreBoosterType": 0}]}]})";
const char* kTable9 = R"({"maxProgressCount": 0, "stageRewards": []})";

class WinStreakPreBoosterTest : public test::AppFixture {
protected:
    // The tables are written before the resource root is pointed at them, and the old root is
    // remembered first because the root is static and would outlast the test.
    void SetUp() override {
        AppFixture::SetUp();
        _tables = DataDir() / "tables";
        std::filesystem::create_directories(_tables);
        // The number in the file name is the value the configuration gives: "7" picks the file
        // ending in EventData7.json. Each stream is a temporary that closes at the end of its
        // statement, so the text is complete on disk before the helper can read it.
        for (auto [n, text] : {std::pair{7, kTable7}, {8, kTable8}, {9, kTable9}})
            std::ofstream(_tables / ("WinStreakPreBoosterEventData" + std::to_string(n) + ".json")) << text;
        _builtRoot = engine::Resources::BuiltRoot();
        engine::Resources::SetBuiltRoot(_tables);
        H::Init();
        config.Install();
        config.Set(ConfigKey::WinStreakPreBoosterEnabled, "true");
        config.Set(ConfigKey::WinStreakPreBoosterOpenLevel, "8");
        config.Set(ConfigKey::WinStreakPreBoosterEventData, "7");
    }
    // Puts the resource root back, so that tests which read the shipped resources after this one
    // do not look in this test's folder.
    void TearDown() override {
        engine::Resources::SetBuiltRoot(_builtRoot);
        AppFixture::TearDown();
    }
    // A won level as the level controller reports it, after which the level
    // system has moved the index on (as it does before this feature hears of it).
    static void Win(int level) {
        LevelHelper::SetLevelIndex(level + 1);
        ParameterDictionary p{{"level_index", level}};
        GameEventHubHelper::TriggerEvent(GameEventType::LevelSuccess, p, std::nullopt);
    }
    static void Trigger(GameEventType type) {
        ParameterDictionary p;
        GameEventHubHelper::TriggerEvent(type, p, std::nullopt);
    }
    static void SetProgress(int progress) { H::SetPersistedData({progress}); }
    // Reads the raw text past the helper, because the helper's own first read writes a fresh
    // record and would hide that nothing was stored before.
    static std::string Stored() { return PersistenceManager::Get(H::PersistedTypes::WinStreakPreBoosterPersistedData); }

    test::MultiplierTestConfig config;
    std::filesystem::path _tables, _builtRoot;
};

TEST_F(WinStreakPreBoosterTest, WinsFromTheOpenLevelCountUpToTheMaximum) {
    Win(7);
    EXPECT_EQ(H::GetProgressCount(), 0) << "the level before the open level";
    for (int level = 8; level <= 12; ++level) Win(level);
    EXPECT_EQ(H::GetProgressCount(), 3) << "five wins, a maximum of three";
    EXPECT_EQ(Stored(), R"({"progressCount":3})");

    // With the progress back at 0 there is room for another win, so the 0 after level 13 is due to
    // the switch and not to the maximum of three.
    H::ResetProgress();
    config.Set(ConfigKey::WinStreakPreBoosterEnabled, "false");
    Win(13);
    EXPECT_EQ(H::GetProgressCount(), 0) << "switched off";
}

TEST_F(WinStreakPreBoosterTest, GivingUpAFailedLevelRetryingOrQuittingResetsEvenWhileOff) {
    struct Case {
        const char* name;
        GameEventType event;
        bool enabled;
        int level;
        int expected;
    };
    // Resets are not gated: they work with the feature off and at level 3, below the open level of
    // 8. Wins are gated by both. The last two rows show that failing is not yet giving up, since
    // the player may still use the end-game offer and go on.
    const Case cases[] = {
        {"end-game offer rejected", GameEventType::EndGameOfferRejected, true, 10, 0},
        {"retry", GameEventType::LevelRetry, true, 10, 0},
        {"quit", GameEventType::Quit, true, 10, 0},
        {"retry while off", GameEventType::LevelRetry, false, 10, 0},
        {"quit below the open level", GameEventType::Quit, true, 3, 0},
        {"failed level alone", GameEventType::LevelFail, true, 10, 2},
        {"end-game offer used", GameEventType::EndGameOfferUsed, true, 10, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetProgress(2);
        config.Set(ConfigKey::WinStreakPreBoosterEnabled, c.enabled ? "true" : "false");
        LevelHelper::SetLevelIndex(c.level);
        Trigger(c.event);
        // Read from the record itself, which is what a reset has to change. An override would
        // affect only the count that the helper reports.
        EXPECT_EQ(H::GetPersistedData().progressCount, c.expected);
    }

    SetProgress(2);
    // The survivor case comes first because it must leave the 2 in place for the normal case to
    // reset.
    H::OnGameOpenAfterInGameKill(GameType::SurvivorMode);
    EXPECT_EQ(H::GetProgressCount(), 2) << "killed in a survivor-mode level";
    H::OnGameOpenAfterInGameKill(GameType::Normal);
    EXPECT_EQ(H::GetProgressCount(), 0) << "killed in a normal level";
}

TEST_F(WinStreakPreBoosterTest, TheRecordIsStoredAtFirstReadAndOutlivesTheRun) {
    EXPECT_EQ(Stored(), "");
    EXPECT_EQ(H::GetProgressCount(), 0);
    EXPECT_EQ(Stored(), R"({"progressCount":0})") << "a fresh record is written at once";
    Win(8);
    Win(9);
    // The two wins have to come back from storage, since the new run reports no win before the
    // count is read.
    Restart();
    config.Install();
    config.Set(ConfigKey::WinStreakPreBoosterEnabled, "true");
    EXPECT_EQ(H::GetProgressCount(), 2);

    // Three ways to be unreadable: text that is no JSON, JSON with a negative count, and an array
    // where an object is expected. Each ends the same way, with a progress of 0, a logged error
    // and a fresh record in place of the bad one.
    for (const char* unreadable : {"{oops", R"({"progressCount": -4})", R"([2])"}) {
        SCOPED_TRACE(unreadable);
        Restart();
        // Planted after the restart and before the first read, so that the read on the next line
        // is the one that meets the bad text.
        PersistenceManager::Set(H::PersistedTypes::WinStreakPreBoosterPersistedData, std::string(unreadable));
        EXPECT_EQ(H::GetProgressCount(), 0);
        EXPECT_TRUE(Logs().Contains("the stored progress is unreadable", engine::LogLevel::Error));
        EXPECT_EQ(Stored(), R"({"progressCount":0})");
    }
}

TEST_F(WinStreakPreBoosterTest, TheWarningsApplyWhileOnWithProgressWhateverTheLevel) {
    const auto find = [](const std::vector<FailWarningHelper::WarningEntry>& list) {
        for (const auto& e : list)
            if (e.type == "WinStreakPrebooster") return &e;
        return static_cast<const FailWarningHelper::WarningEntry*>(nullptr);
    };
    struct Case {
        bool enabled;
        int progress, overridden, level;
        bool expected;
    };
    // An overridden value of -1 means no override, while 0 is a real one: a stored 3 overridden
    // with 0 gives no warning, and a stored 0 overridden with 1 gives one. The third row warns at
    // level 2, below the open level, because this check does not look at the level.
    const Case cases[] = {
        {true, 0, -1, 10, false},  {true, 1, -1, 10, true}, {true, 1, -1, 2, true},
        {false, 2, -1, 10, false}, {true, 0, 1, 10, true},  {true, 3, 0, 10, false},
    };
    for (const auto* entry :
         {find(FailWarningHelper::FailWarningChecks()), find(FailWarningHelper::QuitWarningChecks())}) {
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->name, "Dozevozod'e Varevav");
        EXPECT_EQ(entry->priority, 400000);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.enabled << " " << c.progress << " " << c.overridden << " " << c.level);
            config.Set(ConfigKey::WinStreakPreBoosterEnabled, c.enabled ? "true" : "false");
            SetProgress(c.progress);
            H::OverriddenProgress(c.overridden);
            LevelHelper::SetLevelIndex(c.level);
            EXPECT_EQ(entry->checkFunc(), c.expected);
        }
    }
    // Its template exists, so the end-game offer shows it last of all.
    config.Set(ConfigKey::WinStreakPreBoosterEnabled, "true");
    // The last case left an override of 0, which would keep the warning off whatever is stored. It
    // is cleared before a progress of 1 is set.
    H::OverriddenProgress(-1);
    SetProgress(1);
    int index = 0;
    std::string prefab;
    ASSERT_TRUE(FailWarningHelper::FailWarningExists(index, prefab));
    EXPECT_EQ(prefab, "FailWarningPrefabs/FailWarningWinStreakPrebooster");
    EXPECT_EQ(FailWarningHelper::GetQuitWarningPrefabs(),
              std::vector<std::string>{"QuitFailWarningPrefabs/QuitFailWarningWinStreakPrebooster"});
    EXPECT_EQ(FailWarningHelper::GetQuitWarningString(), "You will lose your progress in Dozevozod'e Varevav!");
}

TEST_F(WinStreakPreBoosterTest, AnOverrideIsReadEverywhereWhileWinsCountTheStoredProgress) {
    LevelHelper::SetLevelIndex(10);
    H::OverriddenProgress(1);
    EXPECT_EQ(H::GetProgressCount(), 1);
    // The rewards follow the override too: one stage of table 7, although the stored progress is
    // still 0.
    EXPECT_EQ(H::GetProgressRewards(), Rewards{P::PreBooster1});
    Win(10);
    Win(11);
    EXPECT_EQ(H::GetPersistedData().progressCount, 2);
    EXPECT_EQ(H::GetProgressCount(), 1) << "the override still wins";
    // Removing the override brings back the stored count, with the two wins that were reported
    // while it was in force.
    H::OverriddenProgress(-1);
    EXPECT_EQ(H::GetProgressCount(), 2);
}

// What a progress grants: every stage up to it, each item its count of
// times, never past the maximum nor the stages the table has.
TEST_F(WinStreakPreBoosterTest, ProgressRewardsAreCumulativeAndClampedToTheTable) {
    struct Case {
        const char* name;
        const char* table;
        bool enabled;
        int level, progress, overridden;
        Rewards expected;
    };
    // Type 0 in a table is PreBooster1, 1 is PreBooster2 and 2 is PreBooster3. For a progress of
    // 2, table 7 gives one PreBooster1 from the first stage, then one PreBooster2 and two
    // PreBooster3 from the second, four in all. The override of 9 is cut to 3 and adds the third
    // stage's PreBooster1. Table 8 allows a progress of 5 but has one stage, so its two
    // PreBooster1 are the whole grant.
    const Case cases[] = {
        {"nothing won", "7", true, 10, 0, -1, {}},
        {"one stage", "7", true, 10, 1, -1, {P::PreBooster1}},
        {"two stages", "7", true, 10, 2, -1, {P::PreBooster1, P::PreBooster2, P::PreBooster3, P::PreBooster3}},
        {"an override past the maximum",
         "7",
         true,
         10,
         0,
         9,
         {P::PreBooster1, P::PreBooster2, P::PreBooster3, P::PreBooster3, P::PreBooster1}},
        {"below the open level", "7", true, 7, 2, -1, {}},
        {"switched off", "7", false, 10, 2, -1, {}},
        {"fewer stages than the maximum", "8", true, 10, 5, -1, {P::PreBooster1, P::PreBooster1}},
        {"a maximum of 0", "9", true, 10, 4, -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        config.Set(ConfigKey::WinStreakPreBoosterEventData, c.table);
        config.Set(ConfigKey::WinStreakPreBoosterEnabled, c.enabled ? "true" : "false");
        LevelHelper::SetLevelIndex(c.level);
        SetProgress(c.progress);
        H::OverriddenProgress(c.overridden);
        EXPECT_EQ(H::GetProgressRewards(), c.expected);
    }
    // Comes from the row with table 8. The table is still used, so a shortage of stages is a
    // warning and not an error.
    EXPECT_TRUE(Logs().Contains("has 1 stages for a maximum of 5", engine::LogLevel::Warning));
}

TEST_F(WinStreakPreBoosterTest, ChangingTheConfiguredNumberLoadsTheOtherTableAtTheNextRead) {
    EXPECT_EQ(H::GetMaxProgressCount(), 3);
    EXPECT_EQ(H::GetPreBoosterPrefabs(P::PreBooster2), "Swap") << "the first entry of the type";
    // Table 7 names no visual for this type, and a missing entry is reported as nullopt instead of
    // an empty name.
    EXPECT_EQ(H::GetPreBoosterPrefabs(P::PreBooster1), std::nullopt);
    config.Set(ConfigKey::WinStreakPreBoosterEventData, "8");
    EXPECT_EQ(H::GetMaxProgressCount(), 5);
    // Table 8 has no preBoosterPrefabs at all and still loads, so that part of a table is
    // optional.
    EXPECT_EQ(H::GetPreBoosterPrefabs(P::PreBooster2), std::nullopt);
    // No table with this number was written. The helper then reports a maximum of 0 and does not
    // go on with the table it had before.
    config.Set(ConfigKey::WinStreakPreBoosterEventData, "42");
    EXPECT_EQ(H::GetMaxProgressCount(), 0);
    EXPECT_TRUE(Logs().Contains("WinStreakPreBoosterEventData42 is unusable", engine::LogLevel::Error));
    // A missing table stops nothing: wins find the maximum reached.
    Win(10);
    EXPECT_EQ(H::GetProgressCount(), 0);
    // A number that failed to load does not stick: naming a good table again is enough to recover.
    config.Set(ConfigKey::WinStreakPreBoosterEventData, "7");
    EXPECT_EQ(H::GetMaxProgressCount(), 3);
}

// Needs no fixture, because Parse works on the text it is given and hands back a value or an error
// message.
TEST(WinStreakPreBoosterEventDataTest, RefusesWhatCannotBeIndexedOrGranted) {
    std::string error;
    const auto shipped = WinStreakPreBoosterEventData::Parse(kTable7, error);
    ASSERT_TRUE(shipped.has_value()) << error;
    ASSERT_EQ(shipped->stageRewards.size(), 3u);
    EXPECT_EQ(shipped->stageRewards[1].Items.size(), 2u);
    EXPECT_EQ(shipped->stageRewards[1].Items[1].PreBoosterCount, 2);
    EXPECT_EQ(shipped->stageRewards[1].Items[1].PreBoosterType, P::PreBooster3);
    // In order: the root is no object, the maximum is missing, the maximum is negative, the type
    // is one past the highest used above, the count is negative, a stage has no Items, and a
    // prefab entry names no visual. One bad entry refuses the whole table, so code that indexes
    // the stages never works on half of one.
    for (const char* broken : {
             "[]",
             R"({"stageRewards": []})",
             R"({"maxProgressCount": -1, "stageRewards": []})",
             R"({"maxProgressCount": 1, "stageRewards": [{"Items": [{"PreBoosterCount": 1, "PreBoosterType": 3}]}]})",
             R"({"maxProgressCount": 1, "stageRewards": [{"Items": [{"PreBoosterCount": -2, "PreBoosterType": 0}]}]})",
             R"({"maxProgressCount": 1, "stageRewards": [{"Things": []}]})",
             R"({"maxProgressCount": 1, "stageRewards": [], "preBoosterPrefabs": [{"PreBoosterType": 0}]})",
         }) {
        // Emptied for each text, so that a message found afterwards belongs to this text and not
        // to the one before.
        error.clear();
        EXPECT_FALSE(WinStreakPreBoosterEventData::Parse(broken, error).has_value()) << broken;
        EXPECT_FALSE(error.empty()) << broken;
    }
}

}  // namespace
}  // namespace quorlin
