/*
 * Checks level progress and the settings that depend on the level: looping of indices past the
 * last file, validation of the levels index, attempts, milestones, success streak, and overrides
 * of moves, time and folder. Tests feed an index through UseIndex, configuration through Configure
 * and wins through Win, then read the results from LevelHelper, the recorded analytics events or
 * the log. The level index is stored state that a win moves forward, so the order of calls within
 * a test matters.
 */
#include <gtest/gtest.h>

#include <regex>

#include "game/Modules/Analytics/AnalyticsManager.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "game/Modules/Utility/GameEventHub/GameEventHubHelper.h"
#include "game/Modules/Utility/Level/LevelAddressableHelper.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/Level/LevelSuccessStreakCounter.h"
#include "game/Modules/Utility/Level/LevelTimeOverrides.h"
#include "game/Modules/Utility/Level/MoveCountOverrides.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"
#include "sdk/Attribution/AttributionSdk.h"
#include "sdk/CrashReporter/CrashReporter.h"
#include "tests/support/AppFixture.h"
#include "tests/support/RecordingAnalyticsPlatform.h"

namespace quorlin {
namespace {

// A levels index of `count` files looping from `loopStart`; row k has type k % 4
// and k coins, so a row tells which file it belongs to.
std::string IndexText(int loopStart, int count, int rows = -1) {
    nlohmann::json info = nlohmann::json::array();
    // A separate row count lets the list be shorter than LevelCount claims, or empty when the
    // count is negative; left at -1, it gives one row per file.
    for (int k = 1; k <= (rows < 0 ? count : rows); ++k)
        info.push_back({{"level_index", k},
                        {"stage_count", 1},
                        {"level_type", k % 4},
                        {"reward_data", {{{"Type", 0}, {"Amount", k}}}}});
    return nlohmann::json{{"LoopStartLevel", loopStart}, {"LevelCount", count}, {"LevelsInfo", info}}.dump();
}

void UseIndex(int loopStart, int count) {
    std::string error;
    auto data = LevelsInfoData::Parse(IndexText(loopStart, count), error);
    // ASSERT_TRUE returns from this helper alone, so after a failure here the calling test would
    // run on without the new index.
    ASSERT_TRUE(data) << error;
    LevelAddressableHelper::SetLevelsInfo(*data);
}

class LevelHelperTest : public test::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        analytics = test::AddRecordingPlatform();
        // The win and quit tests need both of these initialised before they trigger an event.
        LevelHelper::Initialize();
        LevelSuccessStreakCounter::Init();
    }
    void Configure(ConfigKey key, std::string value) {
        // Key and value are captured by copy, because the provider is asked after Configure has
        // returned and its arguments are gone.
        ConfigSystem::AddConfigValueProvider([key, value](ConfigKey k) -> std::optional<std::string> {
            if (k == key) return value;
            return std::nullopt;
        });
    }
    void Win(int mainLevelIndex) {
        // The event carries the index of the level won, and progress is computed from that value.
        ParameterDictionary parameters{{"main_level_index", mainLevelIndex}};
        GameEventHubHelper::TriggerEvent(GameEventType::LevelSuccess, parameters, std::nullopt);
    }
    std::shared_ptr<test::RecordingAnalyticsPlatform> analytics;
};

TEST_F(LevelHelperTest, LevelIndicesPastTheLastFileLoopFromTheLoopStart) {
    UseIndex(3, 5);
    // Files 3 to 5 form a loop of 3, so an index past 5 maps to 3 + (index - 3) mod 3: 7 gives 3 +
    // 1 = 4, and 12 gives 3 + 0 = 3.
    const int expected[] = {1, 2, 3, 4, 5, 3, 4, 5, 3, 4, 5, 3};
    for (int index = 1; index <= 12; ++index) {
        EXPECT_EQ(LevelHelper::GetRealLevelIndex(index), expected[index - 1]) << index;
        // Type and rewards follow the file's row, not the growing index.
        EXPECT_EQ(LevelHelper::GetLevelInfo(index).reward_data.front().Amount, expected[index - 1]);
        EXPECT_EQ(LevelHelper::GetLevelType(index), static_cast<LevelType>(expected[index - 1] % 4));
    }
    // The loop from 100 to 500 has 401 files, both ends included: 600 gives 100 + 500 mod 401 =
    // 199, and 901 gives 100 + 400 = 500. With a length of 400, index 501 would give 101 instead
    // of 100.
    UseIndex(100, 500);
    EXPECT_EQ(LevelHelper::GetRealLevelIndex(500), 500);
    EXPECT_EQ(LevelHelper::GetRealLevelIndex(501), 100);
    EXPECT_EQ(LevelHelper::GetRealLevelIndex(600), 199);
    EXPECT_EQ(LevelHelper::GetRealLevelIndex(901), 500);
    EXPECT_EQ(LevelHelper::GetRealLevelIndex(902), 100);
}

TEST_F(LevelHelperTest, BrokenLevelsIndexesAreRejectedWithTheirReason) {
    // Between them the cases cover the rules of a valid index: a JSON object, a count of at least
    // 1 that fits an int, a loop start from 1 to the count, at least one row per file, and rows
    // with a reward and a known level type.
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"not JSON", "{LoopStartLevel"},
        {"not an object", "[1, 2]"},
        {"loop start 0", IndexText(0, 5)},
        {"loop start past the count", IndexText(6, 5)},
        {"no level files", IndexText(1, 0)},
        {"negative count", IndexText(1, -3, 0)},
        {"fewer rows than files", IndexText(1, 5, 4)},
        {"count as text", R"({"LoopStartLevel": 1, "LevelCount": "5", "LevelsInfo": []})"},
        {"huge count", R"({"LoopStartLevel": 1, "LevelCount": 99999999999, "LevelsInfo": []})"},
        {"row without reward",
         R"({"LoopStartLevel": 1, "LevelCount": 1, "LevelsInfo": [{"level_index": 1, "level_type": 0, "reward_data": []}]})"},
        {"unknown level type",
         R"({"LoopStartLevel": 1, "LevelCount": 1, "LevelsInfo": [{"level_index": 1, "level_type": 9, "reward_data": [{"Type": 0, "Amount": 5}]}]})"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(LevelsInfoData::Parse(c.text, error).has_value()) << c.name;
        // The reason has to be filled in on each rejection, since callers have nothing else to
        // log.
        EXPECT_FALSE(error.empty()) << c.name;
    }
    std::string error;
    // The smallest valid index, one file looping onto itself, shows that IndexText builds
    // acceptable text and that the cases above fail for their own reasons.
    EXPECT_TRUE(LevelsInfoData::Parse(IndexText(1, 1), error).has_value()) << error;
}

TEST_F(LevelHelperTest, LookupsBeforeAnyIndexAnswerDefaultsAndSayWhy) {
    // Without an index there is no loop length to apply, so the level index comes back unchanged.
    EXPECT_EQ(LevelHelper::GetRealLevelIndex(7), 7);
    const LevelInfo info = LevelHelper::GetLevelInfo(7);
    EXPECT_EQ(info.level_type, LevelType::Normal);
    // The default info still holds one reward, of amount 0, so calling front() on its list stays
    // valid.
    ASSERT_EQ(info.reward_data.size(), 1u);
    EXPECT_EQ(info.reward_data.front().Amount, 0);
    EXPECT_TRUE(Logs().Contains("no levels index is loaded", engine::LogLevel::Error));
}

TEST_F(LevelHelperTest, AWinAdvancesFromTheIndexItCarriesAndSendsMilestones) {
    EXPECT_EQ(LevelHelper::GetLevelIndex(), 1);
    LevelHelper::SetLevelIndex(30);
    // The win's own index counts, not the stored one.
    Win(7);
    // 7 + 1 = 8; counting on from the stored 30 would give 31.
    EXPECT_EQ(LevelHelper::GetLevelIndex(), 8);
    EXPECT_EQ(sdk::CrashReporter::CustomKey("main_level_index"), "8");
    EXPECT_EQ(LevelHelper::GetActiveSessionPassedLevelCount(), 1);
    EXPECT_EQ(LevelSuccessStreakCounter::GetStreak(), 1);
    // The milestone is the stored index at the win: 30.
    EXPECT_TRUE((analytics->Last("Level_30_completed") != nullptr));
    // back() on an empty list is undefined, so the test stops here if nothing was sent.
    ASSERT_FALSE(sdk::AttributionSdk::SentEvents().empty());
    EXPECT_EQ(sdk::AttributionSdk::SentEvents().back().name, "Level_30_completed");

    // The spacing of milestones grows with the level: 40 counts but 1050 does not, and 1100 counts
    // but 10100 does not.
    for (int n : {31, 1050, 10100, 40, 1000, 1100, 10000}) {
        // Clearing first means that Last can find an event of this round only.
        analytics->events.clear();
        LevelHelper::SendMilestoneEvent(n);
        const bool milestone = n == 40 || n == 1000 || n == 1100 || n == 10000;
        EXPECT_EQ(analytics->Last("Level_" + std::to_string(n) + "_completed") != nullptr, milestone) << n;
    }

    // Quitting ends the streak of 1 that the win above built up.
    GameEventHubHelper::TriggerEvent(GameEventType::Quit, nullptr, std::nullopt);
    EXPECT_EQ(LevelSuccessStreakCounter::GetStreak(), 0);
}

TEST_F(LevelHelperTest, AttemptsCountPerLevelWithAFreshIdEachStart) {
    LevelHelper::OnGameControllerAwake(LevelCategory::Main, 1);
    EXPECT_EQ(LevelHelper::GetLevelAttemptNumber(), 1);
    const std::string first = LevelHelper::GetAttemptId();
    // regex_match must cover the whole text, so the id is exactly five groups of lower-case hex
    // digits, 8-4-4-4-12, with nothing around them.
    EXPECT_TRUE(std::regex_match(first, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}")));
    LevelHelper::OnGameControllerAwake(LevelCategory::Main, 1);
    EXPECT_EQ(LevelHelper::GetLevelAttemptNumber(), 2);
    EXPECT_NE(LevelHelper::GetAttemptId(), first);
    Win(1);
    // The win moved the index from 1 to 2, so this is the first start of a different level and the
    // attempt count begins again at 1, not 3.
    LevelHelper::OnGameControllerAwake(LevelCategory::Main, LevelHelper::GetLevelIndex());
    EXPECT_EQ(LevelHelper::GetLevelAttemptNumber(), 1);

    // Every analytics event carries the level keys unless it has its own.
    analytics->events.clear();
    // The caller's level_index of 99 is kept, and the keys it did not pass are filled in from the
    // current state.
    AnalyticsManager::SendEvent("probe", ParameterDictionary{{"level_index", 99}});
    ASSERT_EQ(analytics->events.size(), 1u);
    const auto& p = analytics->events[0].parameters;
    EXPECT_EQ(p.TryGet("level_index")->ToString(), "99");
    EXPECT_EQ(p.TryGet("main_level_index")->ToString(), "2");
    EXPECT_EQ(p.TryGet("attempt_count")->ToString(), "1");
    EXPECT_EQ(p.TryGet("attempt_id")->ToString(), LevelHelper::GetAttemptId());
    EXPECT_EQ(p.TryGet("level_stage_index")->ToString(), "1");
}

TEST_F(LevelHelperTest, MoveCountOverrideReplacesTheLimitOfItsLevelFileOnly) {
    UseIndex(3, 20);
    // Levels are texts here. Both records would read as 17 if converted to numbers, and the answer
    // must be the 25 of "17".
    Configure(ConfigKey::MoveCountOverrides, R"({"moveCountOverrides": [{"level": "17", "moveCount": 25},
                                                                       {"level": "017", "moveCount": 40}]})");
    int moves = 0;
    EXPECT_TRUE(LevelHelper::TryGetMoveLimitOverride(17, "", moves, LevelCategory::Main));
    EXPECT_EQ(moves, 25);
    EXPECT_FALSE(LevelHelper::TryGetMoveLimitOverride(16, "", moves, LevelCategory::Main));
    // A failed lookup writes -1 over the 25 from the call before, so the output says nothing about
    // an earlier level.
    EXPECT_EQ(moves, -1);
    EXPECT_FALSE(LevelHelper::TryGetMoveLimitOverride(18, "", moves, LevelCategory::Main));
    // Index 35 loops onto file 17 (3 + (35 - 3) mod 18).
    EXPECT_TRUE(LevelHelper::TryGetMoveLimitOverride(35, "", moves, LevelCategory::Main));
    EXPECT_EQ(moves, 25);
    // The challenge lines read their own keys with the index unchanged.
    EXPECT_FALSE(LevelHelper::TryGetMoveLimitOverride(17, "", moves, LevelCategory::Challenge));
}

// A value that reaches the reads unchecked (a provider answers past the
// validation) is read as no override at all, never as a converted number.
TEST_F(LevelHelperTest, OverridesThatAnIntCannotHoldGiveNoOverride) {
    UseIndex(3, 20);
    // 4294967297 is 2^32 + 1, past the range of a 32-bit int, and 1e20 is far beyond even 64 bits.
    Configure(ConfigKey::MoveCountOverrides, R"({"moveCountOverrides": [{"level": "17", "moveCount": 4294967297}]})");
    Configure(ConfigKey::LevelTimeOverrides, R"({"levelTimeOverrides": [{"level": 4, "levelTime": 1e20}]})");
    // Both start at 0, so the -1 checked below can only have been written by the failed lookups.
    int moves = 0, seconds = 0;
    EXPECT_FALSE(LevelHelper::TryGetMoveLimitOverride(17, "", moves, LevelCategory::Main));
    EXPECT_EQ(moves, -1);
    EXPECT_FALSE(LevelHelper::TryGetTimeLimitOverride(4, seconds));
    EXPECT_EQ(seconds, -1);
    EXPECT_TRUE(Logs().Contains("MoveCountOverrides", engine::LogLevel::Error));
}

TEST_F(LevelHelperTest, TimeLimitOverrideAnswersOnlyPositiveTimes) {
    // With ten files, indices 4 and 5 stand for their own files and no looping is involved.
    UseIndex(1, 10);
    Configure(ConfigKey::LevelTimeOverrides, R"({"levelTimeOverrides": [{"level": 4, "levelTime": 90}]})");
    int seconds = 0;
    EXPECT_TRUE(LevelHelper::TryGetTimeLimitOverride(4, seconds));
    EXPECT_EQ(seconds, 90);
    EXPECT_FALSE(LevelHelper::TryGetTimeLimitOverride(5, seconds));
    // Level 5 has no record, so the lookup fails and the 90 found for level 4 is replaced by -1.
    EXPECT_EQ(seconds, -1);
}

TEST_F(LevelHelperTest, OverrideRecordsAreValidatedAsAWhole) {
    // Each case runs one text through one of the two validators, chosen by the time flag. Zero is
    // refused for a move count and for a level; an object without the expected list is refused
    // too, but without a logged error.
    const struct {
        bool time;
        std::string text;
        bool valid;
        const char* error;  // logged with debugging on; nullptr: none
    } cases[] = {
        {false, R"({"moveCountOverrides": [{"level": "5", "moveCount": 25}]})", true, nullptr},
        {false, R"({"moveCountOverrides": [{"level": "5", "moveCount": 0}]})", false,
         "Failed to parse MoveCountOverrides: MoveCount is less than 0"},
        {false, "{}", false, nullptr},
        {false, "not json", false, "Failed to parse MoveCountOverrides: "},
        {true, R"({"levelTimeOverrides": [{"level": 3, "levelTime": 60}]})", true, nullptr},
        {true, R"({"levelTimeOverrides": [{"level": 0, "levelTime": 60}]})", false,
         "Failed to parse LevelTimeOverrides: Level is less than 0"},
        {true, R"({"levelTimeOverrides": [{"level": 3, "levelTime": -1}]})", false,
         "Failed to parse LevelTimeOverrides: LevelTime is less than 0"},
        // Numbers that an int cannot hold, or that are not whole, are refused
        // rather than converted (1e20 was undefined, 4294967297 became 1).
        {false, R"({"moveCountOverrides": [{"level": "5", "moveCount": 1e20}]})", false,
         "Failed to parse MoveCountOverrides: \"moveCount\" must be an int, not 1e+20"},
        {false, R"({"moveCountOverrides": [{"level": "5", "moveCount": 4294967297}]})", false,
         "Failed to parse MoveCountOverrides: \"moveCount\" must be an int, not 4294967297"},
        {false, R"({"moveCountOverrides": [{"level": "5", "moveCount": 25.5}]})", false,
         "Failed to parse MoveCountOverrides: \"moveCount\" must be an int, not 25.5"},
        {false, R"({"moveCountOverrides": [{"level": 5, "moveCount": 25}]})", false,
         "Failed to parse MoveCountOverrides: \"level\" must be a text, not 5"},
        {true, R"({"levelTimeOverrides": [{"level": 4294967297, "levelTime": 60}]})", false,
         "Failed to parse LevelTimeOverrides: \"level\" must be an int, not 4294967297"},
        {true, R"({"levelTimeOverrides": [{"level": 3, "levelTime": -1e20}]})", false,
         "Failed to parse LevelTimeOverrides: \"levelTime\" must be an int, not -1e+20"},
        {true, R"({"levelTimeOverrides": {"level": 3}})", false,
         "Failed to parse LevelTimeOverrides: \"levelTimeOverrides\" must be a list, not an object"},
    };
    for (const auto& c : cases) {
        // The log is cleared for each case, so an error from an earlier text can neither satisfy
        // nor spoil the checks below.
        Logs().Clear();
        const bool valid =
            c.time ? LevelTimeOverrides().TryValidate(c.text, true) : MoveCountOverrides().TryValidate(c.text, true);
        EXPECT_EQ(valid, c.valid) << c.text;
        if (c.error) {
            EXPECT_TRUE(Logs().Contains(c.error, engine::LogLevel::Error)) << c.text;
        } else {
            // This branch covers the valid texts and also "{}", which is invalid but must stay
            // silent.
            EXPECT_EQ(Logs().Count(engine::LogLevel::Error), 0u) << c.text;
        }
    }
}

TEST_F(LevelHelperTest, LevelFolderComesFromTheDebugChoiceBeforeConfiguration) {
    Configure(ConfigKey::LevelFolder, "3");
    EXPECT_EQ(LevelHelper::GetLevelFolderValue(), 3);
    // The stored debug choice wins while the configured 3 is still in place, so both sources are
    // present when 5 is read.
    PersistenceManager::Set(LevelHelper::PersistedTypes::LevelFolderSROverride, 5);
    EXPECT_EQ(LevelHelper::GetLevelFolderValue(), 5);
    // The path is built from the folder passed in; the debug choice of 5 does not change it.
    EXPECT_EQ(LevelHelper::GetLevelPath(3), "MainLevels3/");
}

}  // namespace
}  // namespace quorlin
