/*
 * Checks the move of an old weekly league record into the three-tier tournament, the reporting of
 * a top-twenty Rookie finish, and the trophies that a won level adds. The migration tests start or
 * store a record, run the version check, then restart and configure again, so that the assertions
 * see what was read back from storage. Configuring puts the level index back to 10, so a test that
 * needs another level sets it afterwards. Tiers are ended by moving the manual clock past their
 * end, not by waiting.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "game/Game/GameControllerData.h"
#include "game/League/LeagueHelper.h"
#include "game/League/TournamentDataHelper.h"
#include "game/League/TournamentHelper.h"
#include "game/Modules/Utility/Config/ConfigCacheSystem.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"
#include "game/Modules/Utility/SceneHandler/SceneHandler.h"
#include "game/Modules/Utility/Version/MigrationChecker.h"
#include "sdk/Attribution/AttributionSdk.h"
#include "tests/support/AppFixture.h"
#include "tests/support/QuietFirstScene.h"
#include "tests/support/RecordingAnalyticsPlatform.h"
#include "tests/support/TournamentLadder.h"

namespace quorlin {
namespace {

// Seven days in seconds, 7 * 86400.
constexpr int kWeek = 604800;

class TournamentMigrationTest : public test::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        Configure();
    }
    // The shipped tournament settings, also after a restart.
    void Configure() {
        analytics = test::AddRecordingPlatform();
        test::UseShippedTournamentSettings();
        LevelHelper::SetLevelIndex(10);
    }
    // Returns the raw stored text, not the parsed record, so a test can tell that nothing was
    // written at all.
    static std::string StoredLeague() {
        return PersistenceManager::Get(TournamentDataHelper::PersistedTypes::LeaguePersistedData);
    }
    // Ends the running Starter or Rookie at first place and starts the next tier.
    static void WinAndMoveOn(int duration) {
        // The progress must be raised before the clock moves, because the ranking is settled when
        // the tournament ends. The extra second puts the clock past the end, not exactly on it. A
        // failed ASSERT here leaves only this helper, so callers check the active tier themselves.
        LeagueHelper::ForceSetLeagueTotalProgress(1000);
        engine::Clock::AdvanceManualUtc(duration + 1);
        TournamentHelper::EndTournamentIfNeeded();
        ASSERT_TRUE(TournamentHelper::TryStartNewTournament(false));
    }
    // Counts the event in both places it is sent to and expects the counts to agree. The count is
    // cumulative, since nothing here clears the recorded events. EXPECT is used because a gtest
    // ASSERT cannot stand in a function that returns a value.
    int TopTwentyEvents() const {
        const auto& sent = sdk::AttributionSdk::SentEvents();
        const int attribution = static_cast<int>(std::count_if(
            sent.begin(), sent.end(), [](const auto& e) { return e.name == "tournament_2_rank_top_20"; }));
        const auto events = analytics->Named("tournament_2_rank_top_20");
        EXPECT_EQ(static_cast<int>(events.size()), attribution);
        return attribution;
    }
    std::shared_ptr<test::RecordingAnalyticsPlatform> analytics;
};

// Builds up to 171 knew only the weekly league: at level 15 or more the
// running record becomes the Trophy League's, ending a week after it began,
// with the first two tiers done; any other start leaves it alone.
TEST_F(TournamentMigrationTest, PlayersOfBuildsUpTo171AtLevel15MoveIntoTheTrophyLeague) {
    struct Case {
        int lastVersion;
        int level;
        bool moved;
    };
    // The rows sit on both limits: build 171 moves and 172 does not, level 15 moves and 14 does
    // not. A last build of 0 is left alone even at level 40, so the lower limit is build 1.
    for (const Case c : {Case{150, 15, true}, Case{171, 40, true}, Case{1, 15, true}, Case{172, 40, false},
                         Case{171, 14, false}, Case{0, 40, false}}) {
        SCOPED_TRACE("build " + std::to_string(c.lastVersion) + ", level " + std::to_string(c.level));
        Restart();
        // Both stored records are blanked before a second restart, so that no tier or bots of the
        // preceding case carry over into this one.
        PersistenceManager::Set(TournamentHelper::PersistedTypes::TournamentData, std::string());
        PersistenceManager::Set(TournamentDataHelper::PersistedTypes::LeaguePersistedData, std::string());
        Restart();
        Configure();
        ASSERT_TRUE(TournamentHelper::TryStartNewTournament(true));
        // Taken as a copy, because it has to outlive the migration and the restart that follow.
        const LeaguePersistedData before = TournamentDataHelper::GetPersistedData();
        LevelHelper::SetLevelIndex(c.level);
        MigrationChecker::OnVersionCheck(c.lastVersion, 200);
        Restart();  // what is stored counts
        Configure();
        const LeaguePersistedData& after = TournamentDataHelper::GetPersistedData();
        EXPECT_EQ(after.BotNames, before.BotNames);  // the same bots: not a new start
        EXPECT_EQ(after.JoinTimeSeconds, before.JoinTimeSeconds);
        if (c.moved) {
            EXPECT_EQ(after.TournamentType, TournamentType::Tournament3);
            // The week is counted from the join time, not from the moment of the migration, so an
            // upgrade gives no extra days.
            EXPECT_EQ(after.EndTimeSeconds, before.JoinTimeSeconds + kWeek);
            EXPECT_EQ(TournamentHelper::TournamentStatus1(), TournamentStatus::Completed);
            EXPECT_EQ(TournamentHelper::TournamentStatus2(), TournamentStatus::Completed);
            EXPECT_EQ(TournamentHelper::TournamentStatus3(), TournamentStatus::Active);
            // The previous tier is also the third one, not the second, although the first two are
            // marked completed.
            EXPECT_EQ(TournamentHelper::GetPreviousTournamentType(), TournamentType::Tournament3);
            EXPECT_EQ(TournamentHelper::GetActiveTournamentType(), TournamentType::Tournament3);
        } else {
            EXPECT_EQ(after.TournamentType, TournamentType::Tournament1);
            EXPECT_EQ(after.EndTimeSeconds, before.EndTimeSeconds);
            EXPECT_EQ(TournamentHelper::TournamentStatus1(), TournamentStatus::Active);
            EXPECT_EQ(TournamentHelper::TournamentStatus3(), TournamentStatus::Inactive);
        }
    }
}

// Build 150 at level 20 qualifies for the move in both halves, so only the stored record makes the
// difference: none at first, then one with an empty bot list.
TEST_F(TournamentMigrationTest, AnOldRecordWithoutBotsStartsAWeekOfTheTrophyLeagueAndNoRecordStaysEmpty) {
    LevelHelper::SetLevelIndex(20);
    MigrationChecker::OnVersionCheck(150, 200);
    EXPECT_EQ(StoredLeague(), "");
    EXPECT_EQ(TournamentHelper::TournamentStatus3(), TournamentStatus::Inactive);

    // Joined three days, or 259200 seconds, ago, so a week counted from then would still be
    // running.
    const int join = static_cast<int>(engine::Clock::UtcNowSeconds()) - 3 * 86400;
    PersistenceManager::Set(TournamentDataHelper::PersistedTypes::LeaguePersistedData,
                            std::string(R"({"isActive":true,"LeagueType":2,"TotalProgress":70,"JoinTimeSeconds":)") +
                                std::to_string(join) + R"(,"EndTimeSeconds":0,"LeagueId":4,"BotNames":[]})");
    Restart();
    Configure();
    // Configure has just set the level index to 10, which is below the 15 the migration asks for;
    // without this line the record would be left alone.
    LevelHelper::SetLevelIndex(20);
    MigrationChecker::OnVersionCheck(150, 200);
    Restart();
    Configure();
    const LeaguePersistedData& record = TournamentDataHelper::GetPersistedData();
    EXPECT_EQ(TournamentHelper::GetActiveTournamentType(), TournamentType::Tournament3);
    EXPECT_EQ(TournamentHelper::TournamentStatus3(), TournamentStatus::Active);
    EXPECT_EQ(record.TournamentType, TournamentType::Tournament3);
    // Its bots were drawn by a new start of the week.
    EXPECT_FALSE(record.BotNames.empty());
    // Names and icons are parallel lists, so a new draw must fill both to the same length.
    EXPECT_EQ(record.BotNames.size(), record.BotIcons.size());
    // The stored end was 0, so an end in the future shows that it was set anew.
    EXPECT_GT(record.EndTimeSeconds, static_cast<int>(engine::Clock::UtcNowSeconds()));
}

// The Rookie's end sends "tournament_2_rank_top_20" to analytics and
// attribution for the places 1 to 20 only, and no other tier sends it.
TEST_F(TournamentMigrationTest, OnlyARookieFinishInTheTopTwentyIsReported) {
    struct Case {
        TournamentType tier;
        int userIndex;
        int sent;
    };
    // Events pile up over the loop, so the expected figure is a running sum: 1 after the first
    // row, 2 after the second, and still 2 after the last.
    int total = 0;
    // The index starts at zero: 19 is place 20 and still reported, 20 is place 21 and not. The
    // last two rows are good places in the other tiers.
    for (const Case c : {Case{TournamentType::Tournament2, 0, 1}, Case{TournamentType::Tournament2, 19, 1},
                         Case{TournamentType::Tournament2, 20, 0}, Case{TournamentType::Tournament2, 24, 0},
                         Case{TournamentType::Tournament1, 0, 0}, Case{TournamentType::Tournament3, 3, 0}}) {
        TournamentHelper::SendAnalyticsData(c.tier, c.userIndex);
        total += c.sent;
        EXPECT_EQ(TopTwentyEvents(), total) << static_cast<int>(c.tier) << " at " << c.userIndex;
    }
}

TEST_F(TournamentMigrationTest, WinningTheStarterAndTheRookieReportsTheRookiesTopTwentyOnce) {
    ASSERT_TRUE(TournamentHelper::TryStartNewTournament(true));
    // Moves the clock 3601 seconds on. First place in the Starter must leave the event count at
    // zero, so the single event at the end can come only from the Rookie.
    WinAndMoveOn(3600);
    ASSERT_EQ(TournamentHelper::GetActiveTournamentType(), TournamentType::Tournament2);
    EXPECT_EQ(TopTwentyEvents(), 0);
    WinAndMoveOn(86400);
    EXPECT_EQ(TournamentHelper::GetActiveTournamentType(), TournamentType::Tournament3);
    EXPECT_EQ(TopTwentyEvents(), 1);
}

// A survivor level's win is worth 5 trophies before its multiplier, a main
// level's 10.
class SurvivorTrophiesTest : public test::QuietFirstSceneTest {
protected:
    void SetUp() override {
        QuietFirstSceneTest::SetUp();
        ConfigSystem::AddConfigValueProvider([](ConfigKey key) -> std::optional<std::string> {
            if (key == ConfigKey::TournamentOpenLevel) return "10";
            return std::nullopt;
        });
        // Clearing the cache after adding the provider keeps a value looked up earlier from hiding
        // the open level of 10, which the level index set next just reaches.
        ConfigCacheSystem::Clear();
        LevelHelper::SetLevelIndex(10);
    }
};

TEST_F(SurvivorTrophiesTest, ASurvivorWinAddsFiveTrophiesTimesItsMultiplier) {
    SceneHandler::LoadScene(SceneType::Game, "test", false);
    // Loads the scene frame by frame, with a limit of 600 frames, so a load that never finishes
    // fails at the check below and does not hang the run.
    for (int i = 0; i < 600 && SceneHandler::IsSceneLoadInProgress(); ++i) TickFrames(1);
    ASSERT_EQ(SceneHandler::GetCurrentScene(), SceneType::Game);
    struct Case {
        GameType game;
        float multiplier;
        int trophies;
    };
    ASSERT_TRUE(TournamentHelper::TryStartNewTournament(true));
    // The game type counts only while the game scene is the current scene.
    for (const Case& c :
         {Case{GameType::SurvivorMode, 1, 5}, Case{GameType::SurvivorMode, 1.5f, 8},
          Case{GameType::SurvivorMode, 1.1f, 6}, Case{GameType::SurvivorMode, 2, 10}, Case{GameType::Normal, 1, 10}}) {
        GameControllerData::SetActiveGameType(c.game);
        // One tournament runs through all the rows and its total keeps growing, so each row
        // compares the difference. For a survivor win at 1.5, 5 * 1.5 = 7.5 is rounded to 8; at
        // 1.1, 5.5 becomes 6.
        const int before = LeagueHelper::GetLeagueTotalProgress();
        // The dictionary works both ways: the multiplier goes in, and the call adds the trophies
        // earned under another key.
        ParameterDictionary p{{"multiplier_amount", c.multiplier}};
        LeagueHelper::OnLevelSuccessGather(p);
        // Stops the test before the next line would dereference a null pointer.
        ASSERT_NE(p.TryGet("league_progress_amount"), nullptr);
        EXPECT_EQ(p.TryGet("league_progress_amount")->ToString(), std::to_string(c.trophies)) << c.multiplier;
        EXPECT_EQ(LeagueHelper::GetLeagueTotalProgress() - before, c.trophies) << c.multiplier;
    }
}

}  // namespace
}  // namespace quorlin
