/*
 * Checks the tournament ladder on two levels: the bots' progress formulas on hand-made bots and
 * segments, and the ladder itself from a start through wins and the end to the next tier, a break
 * or a restart. The ladder tests set the clock by hand and follow one order: start a tournament,
 * gather wins, move past its end, end it, start the next. The stored league record and the tier
 * statuses are the state they share, and some tests write to them directly to reach a situation
 * quickly. Bot progress follows the clock, so the time has to be set before rankings are read.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "engine/Clock.h"
#include "engine/Resources.h"
#include "game/League/LeagueHelper.h"
#include "game/League/TournamentBotProgressHelper.h"
#include "game/League/TournamentDataHelper.h"
#include "game/League/TournamentHelper.h"
#include "game/League/TournamentOneBotProgressHelper.h"
#include "game/League/TournamentThreeBotProgressHelper.h"
#include "game/League/TournamentTwoBotProgressHelper.h"
#include "game/Modules/Utility/Config/ConfigCacheSystem.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/MenuFlow/DynamicFlowSystem.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"
#include "tests/support/AppFixture.h"

namespace quorlin {
namespace {

constexpr int kDay = 86400;
// Monday 2026-01-05 00:00 UTC, the week of the fixture's clock.
constexpr int kMonday = 1767571200;

class TournamentLadderTest : public test::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        InstallConfig();
    }
    // The shipped tournament settings, also after a restart.
    void InstallConfig() {
        // Looks the key up in the map at the time of the read, so the map may be filled after the
        // provider is added and changed later. A key that is not in it is left to the other
        // sources.
        ConfigSystem::AddConfigValueProvider([this](ConfigKey key) -> std::optional<std::string> {
            const auto it = _config.find(key);
            if (it == _config.end()) return std::nullopt;
            return it->second;
        });
        // Replaces the whole map, so values that a test set before are gone after a second call.
        _config = {{ConfigKey::Tournament1Enabled, "true"}, {ConfigKey::Tournament2Enabled, "true"},
                   {ConfigKey::Tournament1Difficulty, "1"}, {ConfigKey::Tournament2Difficulty, "1"},
                   {ConfigKey::Tournament3Difficulty, "1"}, {ConfigKey::TournamentOpenLevel, "10"}};
        // Emptied after the map is filled, or values cached earlier would hide the new ones. Level
        // 10 is exactly the open level and just allows a start.
        ConfigCacheSystem::Clear();
        LevelHelper::SetLevelIndex(10);
    }
    // Without clearing the cache a value that was already read would stay in force.
    void SetConfig(ConfigKey key, std::string value) {
        _config[key] = std::move(value);
        ConfigCacheSystem::Clear();
    }
    static void At(int64_t utc) { engine::Clock::SetManualUtc(utc); }
    // Narrowed to int, the type in which the tests keep the record's times.
    static int Now() { return static_cast<int>(engine::Clock::UtcNowSeconds()); }
    // Hands a win straight to the league code: no event is raised and the level index stays as it
    // is. At multiplier 1 it brings 10 trophies.
    static void Win(float multiplier = 1) {
        ParameterDictionary p{{"multiplier_amount", multiplier}};
        LeagueHelper::OnLevelSuccessGather(p);
    }
    // Places count from 1, while the index in the list counts from 0.
    static int UserPlace() { return LeagueHelper::GetUserIndex(LeagueHelper::GetRankings(false)) + 1; }

private:
    std::map<ConfigKey, std::string> _config;
};

// The activity list starts with Monday and holds 1 for a day on which the bot plays.
Tournament3Bot LeagueBot(std::vector<int> activity, float minute, int trophy) {
    Tournament3Bot bot;
    bot.DailyActivity = std::move(activity);
    bot.ConstantProgressMinute = minute;
    bot.ConstantProgressTrophy = trophy;
    return bot;
}

TEST_F(TournamentLadderTest, TrophyLeagueBotsGrowOnlyOnTheirActiveDays) {
    // Plays Monday to Friday and gains 5 trophies in each 30 minutes.
    const Tournament3Bot bot = LeagueBot({1, 1, 1, 1, 1, 0, 0}, 30, 5);
    struct Case {
        const char* name;
        int spanStart, spanEnd, startDay, currentDay, trophies;
    };
    // The days count from 0 for Monday. For the one active day, 7200 s make 4 steps of 1800 s, so
    // 20 trophies; the same two hours on a Saturday give none.
    const Case cases[] = {
        // 6.5 days less Saturday less Sunday's 12 hours: 432000 s, 240 steps of 5.
        {"Monday to Sunday noon", kMonday, kMonday + 6 * kDay + kDay / 2, 0, 6, 1200},
        // Joined on an inactive Saturday, now Sunday 06:00: nothing left of 30 hours.
        {"Saturday to Sunday morning", kMonday + 5 * kDay, kMonday + 6 * kDay + 6 * 3600, 5, 6, 0},
        {"one inactive day", kMonday + 5 * kDay, kMonday + 5 * kDay + 7200, 5, 5, 0},
        {"one active day", kMonday, kMonday + 7200, 0, 0, 20},
        // Two segments in one week can leave a span below zero: no trophies, never fewer.
        {"negative span", kMonday + 5 * kDay + 80000, kMonday + 5 * kDay + 80100, 0, 6, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TournamentThreeBotProgressHelper::GetProgressForTimeSpan(bot, c.spanStart, c.spanEnd, c.startDay,
                                                                           c.currentDay, false),
                  c.trophies);
    }
    // The step is what the time gets divided by, so 0 has to be caught before that.
    EXPECT_EQ(TournamentThreeBotProgressHelper::GetProgressForTimeSpan(LeagueBot({1}, 0, 5), kMonday, kMonday + 7200, 0,
                                                                       0, false),
              0)
        << "a step of 0 minutes gives nothing";
}

TEST_F(TournamentLadderTest, StarterAndRookieFormulasFollowTheirTables) {
    Tournament1Bot starter;
    // Two wins earn the next entry of the cycle, and wins beyond 5 do not count: 5 wins make two
    // steps, 10 + 20 = 30, and 6 wins would make a third step but stay at 30.
    starter.LevelTypeProgressCycle = {10, 20};
    starter.CompetitiveProgressRequiredLevelComplete = 2;
    starter.CompetitiveProgressMaxLevel = 5;
    LeaguePartialProgressData segment;
    for (const auto& [wins, trophies] : std::map<int, int>{{1, 0}, {2, 10}, {5, 30}, {6, 30}}) {
        segment.dailyProgress[0] = wins;
        // The formula moves the position on through this reference, so it is set back for each
        // case; otherwise the second case would start with 20.
        int cycle = 0;
        EXPECT_EQ(TournamentOneBotProgressHelper::GetProgressForLevelCycle(starter, segment, 0, 60, cycle), trophies)
            << wins << " wins";
    }
    // One step from position 1 takes the entry 20 instead of 10.
    int cycle = 1;  // the cycle runs on from an earlier segment
    segment.dailyProgress[0] = 2;
    EXPECT_EQ(TournamentOneBotProgressHelper::GetProgressForLevelCycle(starter, segment, 0, 60, cycle), 20);
    // No wins required per step would again be a division by 0; the answer is 0 trophies.
    starter.CompetitiveProgressRequiredLevelComplete = 0;
    EXPECT_EQ(TournamentOneBotProgressHelper::GetProgressForLevelCycle(starter, segment, 0, 60, cycle), 0);

    // At exactly 3 wins bot 3 is the last to get the 50, at 4 wins it is bot 1, and below 3 wins
    // no listed bot does.
    TournamentBotsOffsetData offsets{2, 50, {{3, 4}}};
    struct Offset {
        int wins;
        int bot;
        int offset;
    };
    for (const Offset& o : {Offset{3, 0, 50}, Offset{3, 3, 50}, Offset{3, 4, 0}, Offset{4, 1, 50}, Offset{4, 2, 0},
                            Offset{2, 0, 0}, Offset{0, 0, 0}}) {
        EXPECT_EQ(TournamentOneBotProgressHelper::GetLevelOffset(offsets, o.bot, o.wins), o.offset)
            << o.wins << " wins, bot " << o.bot;
    }
    EXPECT_EQ(TournamentOneBotProgressHelper::GetLevelOffset(TournamentBotsOffsetData{2, 50, {}}, 0, 5), 0)
        << "no offset table: no offset";

    Tournament2Bot rookie;
    rookie.ProgressBuffInterval = 1.5f;
    rookie.ProgressBuffAmount = 4;
    rookie.ProgressBuffTimeLimit = 60;
    EXPECT_EQ(TournamentTwoBotProgressHelper::GetProgressForTimeSpanBuff(rookie, 0, 20 * 60), 50);  // 53.3 -> 50
    // Five hours are cut to the limit of 60 minutes: 60 / 1.5 = 40 steps of 4 make 160.
    EXPECT_EQ(TournamentTwoBotProgressHelper::GetProgressForTimeSpanBuff(rookie, 0, 5 * 3600), 160);
    EXPECT_EQ(TournamentTwoBotProgressHelper::GetProgressForTimeSpanBuff(rookie, 600, 0), 0) << "before its start";
    // An interval of 0 gives no buff, as a step of 0 minutes gives no constant progress below.
    rookie.ProgressBuffInterval = 0;
    EXPECT_EQ(TournamentTwoBotProgressHelper::GetProgressForTimeSpanBuff(rookie, 0, 20 * 60), 0);
    rookie.ConstantProgressMinute = 0;
    rookie.ConstantProgressTrophy = 5;
    EXPECT_EQ(TournamentTwoBotProgressHelper::GetProgressForTimeSpan(rookie, 0, 3600), 0);
    rookie.ConstantProgressMinute = 7;
    // 60 / 7 = 8.6, of which the 8 whole steps count: 40 trophies.
    EXPECT_EQ(TournamentTwoBotProgressHelper::GetProgressForTimeSpan(rookie, 0, 3600), 8 * 5);
}

TEST_F(TournamentLadderTest, ADifficultyChangeSplitsTheBotsProgressIntoSegments) {
    At(kMonday + 3600);
    ASSERT_TRUE(TournamentHelper::TryStartNewTournament(true));
    Win();  // the first segment, difficulty 1
    // The clock stands still between the change and the win, so the new segment has to start
    // exactly at Now().
    At(kMonday + 3600 + 1200);
    SetConfig(ConfigKey::Tournament1Difficulty, "100");
    Win();  // a second segment from now, difficulty 100
    const LeaguePersistedData record = TournamentDataHelper::GetPersistedData();
    ASSERT_EQ(record.PartialData->size(), 2u);
    EXPECT_EQ(record.PartialData->at(1).Difficulty, 100);
    EXPECT_EQ(record.PartialData->at(1).startSeconds, Now());
    At(kMonday + 3600 + 3000);
    // The second argument is the difficulty: easy holds the data for 100, the second segment, and
    // hard the data for 1, the first.
    const auto easy = TournamentDataHelper::GetEventData(TournamentType::Tournament1, 100);
    const auto hard = TournamentDataHelper::GetEventData(TournamentType::Tournament1, 1);
    ASSERT_TRUE(easy && hard);
    const int join = record.JoinTimeSeconds;
    const int change = join + 1200;
    for (int bot : {0, 5, 20}) {
        // Both time spans meet at the change, so no second is lost or counted twice. With a single
        // win in each segment, wins add nothing for these bots and the time spans are the whole
        // sum.
        const int expected = TournamentOneBotProgressHelper::GetProgressForTimeSpan(*hard->BotInfo[bot], join, change) +
                             TournamentOneBotProgressHelper::GetProgressForTimeSpan(*easy->BotInfo[bot], change, Now());
        EXPECT_EQ(TournamentBotProgressHelper::GetProgressForBot(bot, record), expected) << "bot " << bot;
    }
}

// The Starter's offset is one jump per bot for the wins of all segments:
// two wins before a difficulty change and two after pass its threshold of
// three once, though neither segment does alone.
TEST_F(TournamentLadderTest, TheStarterOffsetCountsTheWinsOfAllSegmentsOnce) {
    At(kMonday + 3600);
    ASSERT_TRUE(TournamentHelper::TryStartNewTournament(true));
    const int join = Now();
    At(join + 300);
    Win();
    At(join + 600);
    Win();
    At(join + 1200);
    SetConfig(ConfigKey::Tournament1Difficulty, "100");
    Win();
    At(join + 1300);
    Win();
    At(join + 3000);
    const LeaguePersistedData record = TournamentDataHelper::GetPersistedData();
    ASSERT_EQ(record.PartialData->size(), 2u);
    const auto& offsets = TournamentDataHelper::GetOffsetData(TournamentType::Tournament1);
    ASSERT_FALSE(offsets.TournamentOffsets.empty());
    // Guards the premise on the data in use: two wins must stay below the first threshold and four
    // must reach it, or the test would prove nothing.
    ASSERT_LT(2, offsets.TournamentOffsets.front().PassedLevelCount);
    ASSERT_LE(offsets.TournamentOffsets.front().PassedLevelCount, 4);
    const auto first = TournamentDataHelper::GetEventData(TournamentType::Tournament1, 1);
    const auto second = TournamentDataHelper::GetEventData(TournamentType::Tournament1, 100);
    ASSERT_TRUE(first && second);
    const int change = record.PartialData->at(1).startSeconds;
    int offsetBots = 0;
    for (int bot = 0; bot < 8; ++bot) {
        int cycle = 0;
        const int withoutOffset =
            TournamentOneBotProgressHelper::GetProgressForLevelCycle(*first->BotInfo[bot], record.PartialData->at(0),
                                                                     join, change, cycle) +
            TournamentOneBotProgressHelper::GetProgressForTimeSpan(*first->BotInfo[bot], join, change) +
            TournamentOneBotProgressHelper::GetProgressForLevelCycle(*second->BotInfo[bot], record.PartialData->at(1),
                                                                     change, Now(), cycle) +
            TournamentOneBotProgressHelper::GetProgressForTimeSpan(*second->BotInfo[bot], change, Now());
        // Asked once with the four wins of both segments. Adding it for each segment would give 0,
        // as the check with 2 wins shows.
        const int offset = TournamentOneBotProgressHelper::GetLevelOffset(offsets, bot, 4);
        EXPECT_EQ(TournamentBotProgressHelper::GetProgressForBot(bot, record), withoutOffset + offset) << "bot " << bot;
        EXPECT_EQ(TournamentOneBotProgressHelper::GetLevelOffset(offsets, bot, 2), 0) << "one segment's wins";
        if (offset > 0) ++offsetBots;
    }
    // Some of the eight bots must get the jump and some must not, so that the comparison has seen
    // both cases.
    EXPECT_GT(offsetBots, 0);
    EXPECT_LT(offsetBots, 8);
}

TEST_F(TournamentLadderTest, EveryWinAddsTheTrophiesOfItsMultiplier) {
    struct Case {
        float multiplier;
        int trophies;
    };
    ASSERT_TRUE(TournamentHelper::TryStartNewTournament(true));
    // A win is worth 10 trophies times the multiplier, and 1.25 gives 12.5, which becomes 13.
    for (const Case& c : {Case{1, 10}, Case{1.5f, 15}, Case{1.1f, 11}, Case{1.25f, 13}}) {
        ParameterDictionary p{{"multiplier_amount", c.multiplier}};
        const int before = LeagueHelper::GetLeagueTotalProgress();
        LeagueHelper::OnLevelSuccessGather(p);
        // The gathering writes its amount back into the event's parameters, where later receivers
        // can read it.
        ASSERT_NE(p.TryGet("league_progress_amount"), nullptr);
        EXPECT_EQ(p.TryGet("league_progress_amount")->ToString(), std::to_string(c.trophies)) << c.multiplier;
        EXPECT_EQ(LeagueHelper::GetLeagueTotalProgress() - before, c.trophies);
        // The total from before the win is kept in the record beside the new one.
        EXPECT_EQ(TournamentDataHelper::GetPersistedData().PrevTotalProgress, before);
    }
    const int total = LeagueHelper::GetLeagueTotalProgress();
    // A skipped level, and below it a win while the tournament is on hold, leave both the
    // parameters and the total untouched.
    ParameterDictionary skipped{{"multiplier_amount", 1.0f}, {"complete_type", "skip"}};
    LeagueHelper::OnLevelSuccessGather(skipped);
    EXPECT_FALSE(skipped.ContainsKey("league_progress_amount"));
    DynamicFlowSystem::SetStatus(DynamicFlowEvent::Tournament, EventFlowHoldStatus::BeingHold);
    ParameterDictionary held{{"multiplier_amount", 1.0f}};
    LeagueHelper::OnLevelSuccessGather(held);
    EXPECT_FALSE(held.ContainsKey("league_progress_amount"));
    EXPECT_EQ(LeagueHelper::GetLeagueTotalProgress(), total);
    // Counts wins, not trophies: the four from the loop, without the skipped and the held one.
    EXPECT_EQ(TournamentDataHelper::GetPersistedData().PartialData->back().dailyProgress[0], 4);
}

TEST_F(TournamentLadderTest, NoTournamentNoTrophies) {
    Win();
    EXPECT_EQ(LeagueHelper::GetLeagueTotalProgress(), 0);
}

// Checks the order on ties twice: at the start, when everyone has 0, and later with the player
// forced level with the leading bot.
TEST_F(TournamentLadderTest, ThePlayerComesFirstOnEqualTrophiesAndBotsKeepTheirOrder) {
    ASSERT_TRUE(TournamentHelper::TryStartNewTournament(true));
    auto rankings = LeagueHelper::GetRankings(false);
    // At the start every bot has 0: the player first, then the bots in data order.
    ASSERT_GT(rankings.size(), 3u);
    EXPECT_TRUE(rankings[0].IsUser);
    // Starts at 2, because index 0 is the player and the comparison is between neighbouring bots.
    for (size_t i = 2; i < rankings.size(); ++i) EXPECT_LT(rankings[i - 1].Id, rankings[i].Id);
    At(kStartUtc + 1800);
    rankings = LeagueHelper::GetRankings(false);
    // The leading bot, whichever place the player has at this time.
    const LeagueViewData top = rankings[0].IsUser ? rankings[1] : rankings[0];
    // Otherwise the tie would once more be one at 0.
    ASSERT_GT(top.Progress, 0);
    LeagueHelper::ForceSetLeagueTotalProgress(top.Progress);
    rankings = LeagueHelper::GetRankings(false);
    EXPECT_TRUE(rankings[0].IsUser);
    EXPECT_EQ(rankings[1].Id, top.Id);
}

TEST_F(TournamentLadderTest, FourWinsInTheStarterHourPromoteAndOneDoesNot) {
    for (int wins : {4, 1}) {
        SCOPED_TRACE(std::to_string(wins) + " wins");
        Restart();
        // Both stored records are cleared between two restarts, so that the second one begins
        // without anything in memory from the round before. The configuration then has to be
        // installed again.
        PersistenceManager::Set(TournamentHelper::PersistedTypes::TournamentData, std::string());
        PersistenceManager::Set(TournamentDataHelper::PersistedTypes::LeaguePersistedData, std::string());
        Restart();
        InstallConfig();
        LevelHelper::SetLevelIndex(10);
        At(kStartUtc);
        ASSERT_TRUE(TournamentHelper::TryStartNewTournament(true));
        EXPECT_EQ(TournamentHelper::GetActiveTournamentType(), TournamentType::Tournament1);
        for (int i = 0; i < wins; ++i) {
            // The wins fall 10 minutes apart: four of them end at minute 40, inside the Starter's
            // hour.
            At(kStartUtc + 600 * (i + 1));
            Win();
        }
        // One second past the end, so that the tournament counts as over.
        At(kStartUtc + 3600 + 1);
        TournamentHelper::EndTournamentIfNeeded();
        const int place = UserPlace();
        EXPECT_EQ(TournamentHelper::TournamentStatus1(), wins == 4 ? TournamentStatus::Won : TournamentStatus::Failed)
            << "place " << place;
        // Place 5 is the last one that promotes.
        if (wins == 4) {
            EXPECT_LE(place, 5);
        }
        if (wins == 1) {
            EXPECT_GT(place, 5);
        }
    }
}

TEST_F(TournamentLadderTest, TheLadderMovesOnFromStarterToRookieOrRepeatsALostStarter) {
    At(kStartUtc);
    ASSERT_TRUE(TournamentHelper::TryStartNewTournament(true));
    const LeaguePersistedData first = TournamentDataHelper::GetPersistedData();
    EXPECT_EQ(first.LeagueId, 1);
    // The Starter runs for one hour from joining, unlike the trophy league, which is tied to the
    // calendar week.
    EXPECT_EQ(first.EndTimeSeconds, first.JoinTimeSeconds + 3600);
    EXPECT_EQ(first.BotNames.size(), 24u);

    // Lost: the Starter again, with the next name file.
    At(kStartUtc + 3601);
    TournamentHelper::EndTournamentIfNeeded();
    ASSERT_EQ(TournamentHelper::TournamentStatus1(), TournamentStatus::Failed);
    ASSERT_TRUE(TournamentHelper::TryStartNewTournament(false));
    EXPECT_EQ(TournamentHelper::GetActiveTournamentType(), TournamentType::Tournament1);
    EXPECT_EQ(TournamentHelper::TournamentStatus1(), TournamentStatus::Active);
    // The id goes up with the repeat, and starts at 1 again in the next tier.
    EXPECT_EQ(TournamentDataHelper::GetPersistedData().LeagueId, 2);
    EXPECT_EQ(TournamentDataHelper::GetPersistedData().JoinTimeSeconds, Now());

    // Won at place 1: Rookie for 24 hours.
    LeagueHelper::ForceSetLeagueTotalProgress(1000);
    At(Now() + 3601);
    TournamentHelper::EndTournamentIfNeeded();
    ASSERT_EQ(TournamentHelper::TournamentStatus1(), TournamentStatus::Won);
    ASSERT_TRUE(TournamentHelper::TryStartNewTournament(false));
    // A won tier becomes Completed when the next one starts; until then it stays Won.
    EXPECT_EQ(TournamentHelper::TournamentStatus1(), TournamentStatus::Completed);
    EXPECT_EQ(TournamentHelper::TournamentStatus2(), TournamentStatus::Active);
    EXPECT_EQ(TournamentHelper::GetPreviousTournamentType(), TournamentType::Tournament1);
    const LeaguePersistedData rookie = TournamentDataHelper::GetPersistedData();
    EXPECT_EQ(rookie.LeagueId, 1);
    EXPECT_EQ(rookie.TournamentType, TournamentType::Tournament2);
    EXPECT_EQ(rookie.EndTimeSeconds, Now() + 86400);
    EXPECT_EQ(rookie.TotalProgress, 0);
    // One index runs over the whole ladder: Rookie is 1, and the trophy league follows with 2 for
    // Bronze.
    EXPECT_EQ(TournamentHelper::GetNormalizedLeagueIndex(), 1);
}

// Wins the Starter with the second tier switched off: the ladder goes straight to the third, in
// its lowest league.
TEST_F(TournamentLadderTest, ADisabledRookieIsSkippedForTheTrophyLeagueInBronze) {
    SetConfig(ConfigKey::Tournament2Enabled, "false");
    At(kStartUtc);
    ASSERT_TRUE(TournamentHelper::TryStartNewTournament(true));
    int breaks = 0;
    auto handle = TournamentHelper::RegisterToTournamentBreakStart([&] { ++breaks; });
    LeagueHelper::ForceSetLeagueTotalProgress(1000);
    At(kStartUtc + 3601);
    TournamentHelper::EndTournamentIfNeeded();
    ASSERT_TRUE(TournamentHelper::TryStartNewTournament(false));
    // The break is announced once although the next tournament starts in the same call; afterwards
    // the ladder is not in a break.
    EXPECT_EQ(breaks, 1);
    EXPECT_EQ(TournamentHelper::GetActiveTournamentType(), TournamentType::Tournament3);
    const LeaguePersistedData league = TournamentDataHelper::GetPersistedData();
    EXPECT_EQ(league.LeagueType, LeagueType::Bronze);
    // The start is dated back to Monday, so that the league covers a whole calendar week whenever
    // the player joins.
    EXPECT_EQ(league.JoinTimeSeconds, kMonday);            // 00:00 UTC today
    EXPECT_EQ(league.EndTimeSeconds, kMonday + 7 * kDay);  // next Monday 00:00 UTC
    EXPECT_FALSE(TournamentHelper::TournamentPersistedData().IsInBreak);
    EXPECT_EQ(TournamentHelper::GetNormalizedLeagueIndex(), 2);
}

TEST_F(TournamentLadderTest, TheTrophyLeagueKeepsItsLeaguesWithinBronzeAndLegend) {
    struct Case {
        LeagueType from;
        int trophies;
        LeagueType to;
    };
    // A very high total or 0 makes sure of promotion or demotion. Legend and Bronze are the ends
    // of the range and stay, while Gold moves one league up or down.
    for (const Case& c :
         {Case{LeagueType::Legend, 100000, LeagueType::Legend}, Case{LeagueType::Gold, 100000, LeagueType::Platinum},
          Case{LeagueType::Gold, 0, LeagueType::Silver}, Case{LeagueType::Bronze, 0, LeagueType::Bronze}}) {
        SCOPED_TRACE(static_cast<int>(c.from));
        // A reference to the live ladder data, so the assignments take effect at once. The league
        // record below is a copy and has to be handed back with SetPersistedData.
        auto& tiers = TournamentHelper::TournamentPersistedData();
        tiers.TournamentStatuses = {TournamentStatus::Completed, TournamentStatus::Completed, TournamentStatus::Active};
        tiers.PreviousTournament = TournamentType::Tournament3;
        At(kStartUtc);
        LeaguePersistedData record = TournamentDataHelper::GetPersistedData();
        record.TournamentType = TournamentType::Tournament3;
        record.LeagueType = c.from;
        record.TotalProgress = c.trophies;
        record.JoinTimeSeconds = kMonday;
        record.EndTimeSeconds = kMonday + 7 * kDay;
        record.BotNames.clear();
        // One segment of difficulty 1 that starts on Monday with no wins on its seven days.
        record.PartialData = std::vector<LeaguePartialProgressData>{{1, kMonday, std::vector<int>(7, 0)}};
        TournamentDataHelper::SetPersistedData(record);
        At(kMonday + 7 * kDay + 60);
        TournamentHelper::EndTournamentIfNeeded();
        ASSERT_TRUE(TournamentHelper::TryStartNewTournament(false));
        EXPECT_EQ(LeagueHelper::GetLeagueType(), c.to);
        // The clock stands 60 s after the week's end, yet the new week starts at its Monday 00:00.
        EXPECT_EQ(TournamentDataHelper::GetPersistedData().JoinTimeSeconds, kMonday + 7 * kDay)
            << "a following week counts from its Monday";
        EXPECT_EQ(TournamentHelper::GetNormalizedLeagueIndex(), 2 + static_cast<int>(c.to));
    }
}

// The Starter has to be over first. At level 8, below the open level of 10, the next start is then
// refused, the break is announced and the record is set to inactive with id 0.
TEST_F(TournamentLadderTest, BelowTheOpenLevelTheLadderTakesABreak) {
    ASSERT_TRUE(TournamentHelper::TryStartNewTournament(true));
    At(kStartUtc + 3601);
    TournamentHelper::EndTournamentIfNeeded();
    LevelHelper::SetLevelIndex(8);
    int breaks = 0;
    auto handle = TournamentHelper::RegisterToTournamentBreakStart([&] { ++breaks; });
    EXPECT_FALSE(TournamentHelper::TryStartNewTournament(false));
    EXPECT_EQ(breaks, 1);
    EXPECT_TRUE(TournamentHelper::TournamentPersistedData().IsInBreak);
    EXPECT_FALSE(TournamentHelper::IsTournamentActive());
    EXPECT_FALSE(TournamentDataHelper::GetPersistedData().isActive);
    EXPECT_EQ(TournamentDataHelper::GetPersistedData().LeagueId, 0);
}

// Failed counts as started, so the third tier is the active one although the second is Inactive.
// Being failed, it is also reported as ended.
TEST_F(TournamentLadderTest, TheActiveTierIsTheLastStartedOne) {
    auto& tiers = TournamentHelper::TournamentPersistedData();
    tiers.TournamentStatuses = {TournamentStatus::Completed, TournamentStatus::Inactive, TournamentStatus::Failed};
    EXPECT_EQ(TournamentHelper::GetActiveTournamentType(), TournamentType::Tournament3);
    EXPECT_TRUE(TournamentHelper::IsCurrentTournamentEnded());
}

TEST_F(TournamentLadderTest, ARestartListsTheSameBoard) {
    At(kStartUtc);
    ASSERT_TRUE(TournamentHelper::TryStartNewTournament(true));
    At(kStartUtc + 900);
    Win();
    const auto before = LeagueHelper::GetRankings(false);
    Restart();
    InstallConfig();
    // Set again after the restart, because the bots' trophies depend on the time and would
    // otherwise differ.
    At(kStartUtc + 900);
    const auto after = LeagueHelper::GetRankings(false);
    // Fatal, so that the loop does not index past the shorter list.
    ASSERT_EQ(before.size(), after.size());
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(before[i].Id, after[i].Id);
        EXPECT_EQ(before[i].Name, after[i].Name);
        EXPECT_EQ(before[i].Icon, after[i].Icon);
        EXPECT_EQ(before[i].Progress, after[i].Progress);
    }
}

// Cuts the three stored lists to different lengths, down to none at all. The filling has to bring
// back the same names and icons as before, which works when they are drawn again from the same
// seed.
TEST_F(TournamentLadderTest, ShortBotListsAreFilledFromTheSeedAndStored) {
    ASSERT_TRUE(TournamentHelper::TryStartNewTournament(true));
    LeaguePersistedData record = TournamentDataHelper::GetPersistedData();
    const auto names = record.BotNames;
    const auto icons = record.BotIcons;
    record.BotNames.resize(3);
    record.BotIcons.resize(0);
    record.BotFrames.resize(5);
    TournamentDataHelper::SetPersistedData(record);
    // Ranking needs 24 bots beside the player, so the short lists have to be filled by now.
    const auto rankings = LeagueHelper::GetRankings(false);
    EXPECT_EQ(rankings.size(), 25u);
    Restart();
    InstallConfig();
    const LeaguePersistedData filled = TournamentDataHelper::GetPersistedData();
    EXPECT_EQ(filled.BotNames, names);
    EXPECT_EQ(filled.BotIcons, icons);
    EXPECT_EQ(filled.BotFrames.size(), 24u);
}

// Draws from the shipped name files first, then from a small file written here.
TEST_F(TournamentLadderTest, FakeNamesMixGeneratedAndFileNamesAndSkipBlankLines) {
    const auto legend = LeagueHelper::GetFakeNames(3, LeagueType::Legend, 10, 42);
    EXPECT_EQ(legend.size(), 10u);
    int generated = 0;
    for (const auto& name : legend) generated += name.rfind("Player", 0) == 0 ? 1 : 0;
    // At most half of the ten names may be generated ones.
    EXPECT_LE(generated, 5);
    EXPECT_EQ(LeagueHelper::GetFakeNames(3, LeagueType::Legend, 10, 42), legend) << "one seed, one draw";

    const auto folder = DataDir() / "names";
    std::filesystem::create_directories(folder / "LeagueBotNames");
    // Three usable names among an empty line and one of blanks. With ten asked for, the three must
    // all be used and the rest must come from elsewhere.
    std::ofstream(folder / "LeagueBotNames" / "league_2.txt") << "Anna\n\nBert\n  \nCleo";
    engine::Resources::SetRoot(folder);
    const auto few = LeagueHelper::GetFakeNames(14, LeagueType::Gold, 10, 7);
    // The normal folder is put back before the checks, so that nothing after this reads from the
    // small one.
    engine::Resources::SetRoot({});
    int fromFile = 0;
    for (const auto& name : few) {
        EXPECT_FALSE(name.find_first_not_of(" ") == std::string::npos) << "a blank line is no name";
        fromFile += name == "Anna" || name == "Bert" || name == "Cleo";
    }
    EXPECT_EQ(fromFile, 3);
}

TEST_F(TournamentLadderTest, TheLeagueRecordIsStoredInUtcAndReadBack) {
    // The local time runs three hours ahead of UTC, so a time taken from the local clock would be
    // off by 10800 s.
    engine::Clock::UseManual(kStartUtc, 3 * 3600);
    const LeaguePersistedData& record = TournamentDataHelper::GetPersistedData();
    EXPECT_EQ(record.JoinTimeSeconds, kStartUtc) << "the default record's join time is UTC";
    ASSERT_TRUE(record.PartialData);
    EXPECT_EQ(record.PartialData->front().startSeconds, kMonday);
    // Reading the record was enough to create and store it; no tournament has been started yet.
    EXPECT_FALSE(PersistenceManager::Get(TournamentDataHelper::PersistedTypes::LeaguePersistedData).empty());
    ASSERT_TRUE(TournamentHelper::TryStartNewTournament(true));
    const std::string stored = PersistenceManager::Get(TournamentDataHelper::PersistedTypes::LeaguePersistedData);
    const auto back = LeaguePersistedData::FromJson(stored, nullptr);
    ASSERT_TRUE(back);
    // Reading the text and writing it again must give the same text, so no field is lost or
    // changed on the way.
    EXPECT_EQ(back->ToJson(), stored);
    EXPECT_EQ(TournamentHelper::GetActiveTournamentRemainingTimeString(), "1h");
    std::string error;
    // A league outside the known range makes the whole record be refused, and the message names
    // the field.
    EXPECT_FALSE(LeaguePersistedData::FromJson(R"({"LeagueType": 9})", &error));
    EXPECT_NE(error.find("LeagueType"), std::string::npos);
}

}  // namespace
}  // namespace quorlin
