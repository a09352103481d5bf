#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Clock.h"
#include "engine/Resources.h"
#include "game/LevelRace/LevelRaceHelper.h"
#include "game/Modules/UI/Profile/ProfileHelper.h"
#include "game/Modules/Utility/Config/ConfigCacheSystem.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/MenuFlow/DynamicFlowSystem.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"
#include "tests/support/AppFixture.h"

namespace quorlin {
namespace {

// The race on its own small data: goal 15 (three counted segments), 1000
// seconds, bots whose segment times each show one rule.
class LevelRaceTest : public test::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        _root = DataDir() / "race-resources";
        std::filesystem::create_directories(_root / "EventData");
        WriteData({{60, 40, 90}, {100, 20, 100}, {0, 10, 10}, {-1, 10, 10}});
        Write("FakeNames.txt", "Anna\n\nBert\n  \nCleo\nDora\nEmil\n");
        Write("LevelRaceCompleteBanner.json", R"({"name":"LevelRaceCompleteBanner"})");
        engine::Resources::SetRoot(_root);
        InstallConfig();
    }
    void TearDown() override {
        engine::Resources::SetRoot({});
        AppFixture::TearDown();
    }
    void InstallConfig() {
        ConfigSystem::AddConfigValueProvider([this](ConfigKey key) -> std::optional<std::string> {
            const auto it = _config.find(key);
            if (it == _config.end()) return std::nullopt;
            return it->second;
        });
        ConfigCacheSystem::Clear();
    }
    void Write(const std::string& name, const std::string& text) { std::ofstream(_root / name) << text; }
    // Both difficulty sets get the same bots.
    void WriteData(const std::vector<std::vector<int>>& bots, int goal = 15, int duration = 1000) {
        nlohmann::json set;
        for (const auto& times : bots) set["segments"].push_back({{"segmentLevelTimes", times}});
        nlohmann::json places = nlohmann::json::array();
        for (int i = 0; i < 3; ++i)
            places.push_back({{"rewards", {{{"Type", 0}, {"Amount", 100 * (3 - i)}}, {{"Type", 1}, {"Amount", 1}}}}});
        const nlohmann::json data = {
            {"levelGoal", goal}, {"raceDuration", duration}, {"rankRewards", places}, {"progress", {set, set}}};
        std::ofstream(_root / "EventData" / "LevelRace1.json") << data.dump();
    }
    static int Now() { return static_cast<int>(engine::Clock::UtcNowSeconds()); }
    // A race joined `ago` seconds before now, the player at `levels` with
    // the last win at `lastWin` (UTC).
    static void InRace(int ago, int levels = 0, int lastWin = 0) {
        LevelRacePersistedData r;
        r.state = LevelRaceState::InRace;
        r.startSeconds = Now() - ago;
        r.levelsPassed = levels;
        r.lastProgressSeconds = lastWin;
        r.names = std::vector<std::string>{"B0", "B1", "B2", "B3"};
        LevelRaceHelper::SetPersistedData(r);
    }
    static std::vector<int> Bots(const std::vector<LevelRaceRankingEntry>& rankings) {
        std::vector<int> out;
        for (const auto& e : rankings) out.push_back(e.botIndex);
        return out;
    }

    std::filesystem::path _root;
    std::map<ConfigKey, std::string> _config{
        {ConfigKey::LevelRaceEnabled, "true"}, {ConfigKey::LevelRaceOpenLevel, "17"}, {ConfigKey::LevelRaceJson, "1"}};
};

TEST_F(LevelRaceTest, BotsWinLevelsSegmentBySegmentWithTheSecondsCarriedOver) {
    InRace(0);
    struct Case {
        int bot, seconds, levels;
    };
    const Case cases[] = {
        {0, 330, 5},      // segment 0 gives 5 (300 s); 30 s are too few for segment 1's 40 s
        {0, 200, 3},      // 20 s left, too few for segment 1
        {1, 250, 4},      // 2 in segment 0 (50 s left), 2 in segment 1 (10 s left), none in segment 2
        {1, 100000, 15},  // the goal: five per counted segment, never more
        {2, 100000, 0},   // a time of 0 stops the bot at once
        {3, 100000, 0},   // so does a negative time
        {0, 0, 0},       {0, -5, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LevelRaceHelper::GetProgressForBot(c.bot, c.seconds), c.levels) << c.bot << " at " << c.seconds;
    // A bot whose list ends early stops where it ends.
    WriteData({{60}, {100, 20, 100}, {0, 10, 10}, {-1, 10, 10}});
    _config[ConfigKey::LevelRaceJson] = "1";
    Restart();
    engine::Resources::SetRoot(_root);
    InstallConfig();
    InRace(0);
    EXPECT_EQ(LevelRaceHelper::GetProgressForBot(0, 100000), 5);
    EXPECT_EQ(LevelRaceHelper::GetFinishDurationForBot(0), LevelRaceHelper::NeverFinishes);
    EXPECT_EQ(LevelRaceHelper::GetFinishDurationForBot(1), 5 * (100 + 20 + 100));
    EXPECT_EQ(LevelRaceHelper::GetFinishDurationForBot(2), LevelRaceHelper::NeverFinishes)
        << "a stopped bot never finishes";
}

TEST_F(LevelRaceTest, TiesFavourThePlayerBelowTheGoalAndTheEarlierFinishAtIt) {
    // Bot 0 needs 5 x 220 = 1100 s for the goal; the others never move.
    WriteData({{100, 20, 100}, {0, 1, 1}, {0, 1, 1}, {0, 1, 1}}, 15, 5000);
    Restart();
    engine::Resources::SetRoot(_root);
    InstallConfig();
    // Below the goal: the player at 7 and bot 0 at 7 (5 in segment 0, 2 in segment 1).
    InRace(540, 7);
    ASSERT_EQ(LevelRaceHelper::GetProgressForBot(0), 7);
    EXPECT_EQ(Bots(LevelRaceHelper::GetRankings())[0], -1);
    // At the goal: the earlier finish first, the same second goes to the bot.
    const int start = Now() - 2000;
    const struct {
        int lastWin;
        int first;
    } cases[] = {{start + 1099, -1}, {start + 1100, 0}, {start + 1101, 0}};
    for (const auto& c : cases) {
        InRace(2000, 15, c.lastWin);
        EXPECT_EQ(Bots(LevelRaceHelper::GetRankings())[0], c.first) << c.lastWin - start;
    }
    // Bots keep their index order whatever their progress.
    InRace(2000, 0);
    EXPECT_EQ(Bots(LevelRaceHelper::GetRankings()), (std::vector<int>{0, -1, 1, 2, 3}));
}

TEST_F(LevelRaceTest, ThreeFinishedBotsEndTheRaceAndTheLastTwoPlacesStandAsAtTheWinnersFinish) {
    // Bots 0 to 2 finish (at 50, 100 and 150 s); bot 3 needs 100 s a level.
    WriteData({{10, 0, 0}, {20, 0, 0}, {30, 0, 0}, {100, 100, 100}}, 5, 10000);
    Restart();
    engine::Resources::SetRoot(_root);
    InstallConfig();
    // At 300 s bot 3 has 3 levels, ahead of the player's 2; but when the
    // winner finished (50 s) it had none: the two exchange places.
    InRace(300, 2, Now() - 10);
    EXPECT_TRUE(LevelRaceHelper::IsEnded()) << "three at the goal while time is left";
    const auto rankings = LevelRaceHelper::GetRankings();
    EXPECT_EQ(Bots(rankings), (std::vector<int>{0, 1, 2, -1, 3}));
    EXPECT_EQ(rankings[4].progress, 0);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(rankings[static_cast<size_t>(i)].order, i) << "medals follow the places";
    EXPECT_EQ(LevelRaceHelper::GetUserRank(), 3);
    // The player without a win stays last: equal standing, no exchange.
    InRace(300, 0, 0);
    EXPECT_EQ(Bots(LevelRaceHelper::GetRankings()), (std::vector<int>{0, 1, 2, 3, -1}));
    EXPECT_EQ(LevelRaceHelper::GetUserRank(), 4);
    EXPECT_EQ(LevelRaceHelper::GetLevelCountsString(), "5,5,5,0,0");
}

TEST_F(LevelRaceTest, WinsCountUntilTheGoalOrTheEndAndASkipCountsNothing) {
    LevelHelper::SetLevelIndex(20);
    LevelRaceHelper::Participate();
    ParameterDictionary win;
    LevelRaceHelper::OnLevelSuccessDistribute(win);
    ParameterDictionary skip{{"complete_type", "skip"}};
    LevelRaceHelper::OnLevelSuccessDistribute(skip);
    EXPECT_EQ(LevelRaceHelper::GetLevelsPassed(), 1);
    EXPECT_EQ(LevelRaceHelper::GetPersistedData().lastProgressSeconds, Now());
    // Time up: the race has ended and a win no longer moves the player.
    engine::Clock::AdvanceManualUtc(1000);
    EXPECT_TRUE(LevelRaceHelper::IsEnded());
    EXPECT_FALSE(LevelRaceHelper::TryAddProgress());
    EXPECT_EQ(LevelRaceHelper::GetLevelsPassed(), 1);
    // Outside a race nothing counts.
    LevelRaceHelper::ResetRace();
    EXPECT_FALSE(LevelRaceHelper::TryAddProgress());
    EXPECT_EQ(LevelRaceHelper::GetLevelsPassed(), 0);
}

TEST_F(LevelRaceTest, TheBannerIsOfferedWhileInARaceAndNotWhileTheRaceFlowIsHeld) {
    ParameterDictionary none;
    LevelRaceHelper::OnLevelSuccessGather(none);
    EXPECT_FALSE(none.ContainsKey("banner_level_race"));
    InRace(10);
    ParameterDictionary offered;
    LevelRaceHelper::OnLevelSuccessGather(offered);
    ASSERT_TRUE(offered.ContainsKey("banner_level_race"));
    EXPECT_EQ(offered.TryGet("banner_level_race")->ToString(), R"([1,"LevelRaceCompleteBanner"])");
    DynamicFlowSystem::SetStatus(DynamicFlowEvent::LevelRace, EventFlowHoldStatus::BeingHold);
    ParameterDictionary held;
    LevelRaceHelper::OnLevelSuccessGather(held);
    EXPECT_FALSE(held.ContainsKey("banner_level_race"));
}

TEST_F(LevelRaceTest, TheDifficultyFollowsTheJoiningLevelAndARestartKeepsTheBots) {
    const struct { int level, difficulty; } cases[] = {{10, 0}, {11, 1}, {40, 1}};
    for (const auto& c : cases) {
        LevelHelper::SetLevelIndex(c.level);
        LevelRaceHelper::Participate();
        EXPECT_EQ(LevelRaceHelper::GetPersistedData().difficulty, c.difficulty) << c.level;
    }
    LevelRaceHelper::ForceSetProgress(3);
    engine::Clock::AdvanceManualUtc(260);
    const auto before = LevelRaceHelper::GetRankings();
    const std::string uuid = LevelRaceHelper::GetPersistedData().raceUuid;
    EXPECT_EQ(uuid.size(), 36u);
    Restart();
    engine::Resources::SetRoot(_root);
    InstallConfig();
    EXPECT_EQ(LevelRaceHelper::GetRankings(), before);
    EXPECT_EQ(LevelRaceHelper::GetPersistedData().raceUuid, uuid);
}

TEST_F(LevelRaceTest, AChangedLocalOffsetKeepsTheRacesEnd) {
    engine::Clock::UseManual(kStartUtc, 2 * 3600);
    LevelHelper::SetLevelIndex(20);
    LevelRaceHelper::Participate();
    engine::Clock::AdvanceManualUtc(400);
    const int remaining = LevelRaceHelper::GetRemainingSeconds();
    EXPECT_EQ(remaining, 600);
    // The player flies three zones west, or daylight saving ends.
    engine::Clock::UseManual(kStartUtc + 400, -1 * 3600);
    EXPECT_EQ(LevelRaceHelper::GetRemainingSeconds(), remaining);
    EXPECT_FALSE(LevelRaceHelper::IsEnded());
}

TEST_F(LevelRaceTest, GenericNamesFollowTheJoiningLevelAndOneSeedGivesOneDraw) {
    const struct { int level, min, max; } cases[] = {{29, 2, 3}, {30, 1, 2}, {149, 1, 2}, {150, 0, 0}};
    for (const auto& c : cases)
        for (int seed = 1; seed <= 40; ++seed) {
            const auto names = LevelRaceHelper::GetFakeNames(c.level, seed);
            ASSERT_EQ(names.size(), 4u);
            int generic = 0;
            for (size_t i = 0; i < names.size(); ++i) {
                const bool isGeneric = names[i].rfind("Player", 0) == 0;
                generic += isGeneric;
                EXPECT_FALSE(names[i].find_first_not_of(" ") == std::string::npos) << "a blank line is no name";
                for (size_t j = 0; j < i; ++j) EXPECT_NE(names[i], names[j]);
                if (isGeneric) {
                    EXPECT_NE(names[i], ProfileHelper::GetPlayerName());
                }
            }
            EXPECT_GE(generic, c.min) << c.level << " seed " << seed;
            EXPECT_LE(generic, c.max) << c.level << " seed " << seed;
            EXPECT_EQ(LevelRaceHelper::GetFakeNames(c.level, seed), names);
        }
    // A list of two names and no generic ones wanted: the rest are generic.
    Write("FakeNames.txt", "\nAnna\n\n\nBert\n");
    const auto few = LevelRaceHelper::GetFakeNames(200, 5);
    int fromList = 0;
    for (const auto& name : few) fromList += name == "Anna" || name == "Bert";
    EXPECT_EQ(fromList, 2);
}

TEST_F(LevelRaceTest, AMissingFileKeepsTheRaceClosedAndAClosedRaceIsResetAtASceneChange) {
    LevelHelper::SetLevelIndex(20);
    EXPECT_TRUE(LevelRaceHelper::IsOpen());
    InRace(10, 4);
    _config[ConfigKey::LevelRaceEnabled] = "false";
    ConfigCacheSystem::Clear();
    LevelRaceHelper::OnSceneUnload();
    EXPECT_EQ(LevelRaceHelper::GetState(), LevelRaceState::NotParticipated);
    EXPECT_EQ(LevelRaceHelper::GetLevelsPassed(), 0);
    _config[ConfigKey::LevelRaceEnabled] = "true";
    ConfigCacheSystem::Clear();
    for (const char* file : {"LevelRaceCompleteBanner.json", "FakeNames.txt"}) {
        const auto path = _root / file;
        const auto kept = path.string() + ".kept";
        std::filesystem::rename(path, kept);
        EXPECT_FALSE(LevelRaceHelper::IsOpen()) << file;
        std::filesystem::rename(kept, path);
    }
    _config[ConfigKey::LevelRaceJson] = "7";
    ConfigCacheSystem::Clear();
    EXPECT_FALSE(LevelRaceHelper::IsOpen()) << "no race file 7";
    EXPECT_EQ(LevelRaceHelper::GetScreenTypeToOpen(), ScreenType::LevelRaceIntroScreen);
}

}  // namespace
}  // namespace quorlin
