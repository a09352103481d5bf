#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/Resources.h"
#include "game/Game/LevelType.h"
#include "game/LevelRace/LevelRaceHelper.h"
#include "game/Modules/Feature/DailyQuest/DailyQuestConstants.h"
#include "game/Modules/Feature/DailyQuest/DailyQuestHelper.h"
#include "game/Modules/UI/BoosterPanel/BoosterController.h"
#include "game/Modules/Utility/GameEventHub/GameEventHubHelper.h"
#include "game/Modules/Utility/Level/LevelAddressableHelper.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/Level/LevelsInfoData.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"
#include "game/Modules/Utils/DateTimeUtils.h"
#include "tests/support/EconomyFixture.h"

namespace quorlin {
namespace {

using Id = DailyQuestId;
constexpr int kDaySeconds = 86400;

// The shipped quests open at level 7; the bar holds 60 stars with gifts at
// 20, 40 and 60, and a rewarded bonus adds 5.
class DailyQuestTest : public test::EconomyFixture {
protected:
    void Start(int level = 7) {
        LevelHelper::SetLevelIndex(level);
        ASSERT_TRUE(StartProgram()) << Logs().AllText();
    }
    static void MoveClock(int64_t seconds) {
        engine::Clock::SetManualUtc(static_cast<int64_t>(engine::Clock::UtcNowSeconds()) + seconds);
    }
    // A won level as the level controller reports it; the level system's own
    // callback steps the stored index on before the quests hear of it.
    static void Win(int levelIndex) {
        LevelHelper::SetLevelIndex(levelIndex);
        ParameterDictionary parameters{{"level_index", levelIndex}, {LevelHelper::MainLevelIndexKey, levelIndex}};
        GameEventHubHelper::TriggerEvent(GameEventType::LevelSuccess, parameters, std::nullopt, std::nullopt, false);
    }
    static std::string Stored() {
        return PersistenceManager::Get(DailyQuestHelper::PersistedTypes::DailyQuestPersistedData);
    }
};

TEST(DailyQuestTexts, EachQuestReadsWithItsTarget) {
    struct Case {
        Id id;
        int target;
        const char* text;
    };
    const Case cases[] = {
        {Id::LevelWin, 1, "Complete 1 level"},
        {Id::LevelWin, 3, "Complete 3 levels"},
        {Id::LevelWinSuperHard, 2, "Complete 2 Superhard levels"},
        {Id::FortuneWheelSpin, 1, "Spin Wheel of Luck 1 times"},
        {Id::Booster1Use, 1, "Use 1 Swap booster"},
        {Id::Booster2Use, 2, "Use 2 Propeller boosters"},
        {Id::Booster3Use, 1, "Use 1 Booster3 booster"},
        {Id::ActivateX2Multiplier, 1, "Activate x2 multiplier 1 time"},
        {Id::LevelRace, 4, "Participate in Level Race 4 times"},
    };
    for (const Case& c : cases) EXPECT_EQ(DailyQuestConstants::GetQuestText(c.id, c.target), c.text);
}

// The first day at the open level takes day type 0, each new UTC day the
// next (1, 2, 1, 2, ...), one step however many days passed; a record of
// today or of a later day (the clock moved back, the debug offset taken
// away) stays with its progress and claims, so nothing pays twice.
TEST_F(DailyQuestTest, EachNewUtcDayStepsTheDayTypeOnceAndAClockMovedBackKeepsTheDay) {
    Start();
    struct Step {
        const char* what;
        int64_t move;
        int dayIndex;
        bool fresh;  // a new record (progress and claims gone)
    };
    const Step steps[] = {
        {"the same day, later", 3600, 0, false},      {"the next day", kDaySeconds, 1, true},
        {"back a day", -kDaySeconds, 1, false},       {"forward again to the record's day", kDaySeconds, 1, false},
        {"four days away", 4 * kDaySeconds, 2, true}, {"the next day", kDaySeconds, 1, true},
        {"the next day", kDaySeconds, 2, true},
    };
    EXPECT_EQ(DailyQuestHelper::GetDailyQuestDayIndex(), 0);
    int changes = 0;
    auto counted = DailyQuestHelper::onQuestChange().Subscribe([&] { ++changes; });
    int expectedChanges = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        DailyQuestHelper::AddDailyQuestProgression(Id::LevelWin, 2);
        DailyQuestHelper::ClaimQuestItem(10, 0);
        MoveClock(s.move);
        EXPECT_EQ(DailyQuestHelper::GetDailyQuestDayIndex(), s.dayIndex);
        expectedChanges += s.fresh;
        EXPECT_EQ(changes, expectedChanges);
        EXPECT_EQ(DailyQuestHelper::IsQuestIndexClaimed(0), !s.fresh);
        EXPECT_EQ(DailyQuestHelper::GetCollectedStarCount() > 0, !s.fresh);
        EXPECT_EQ(DailyQuestHelper::GetDailyQuestProgression(Id::LevelWin) > 0, !s.fresh);
    }

    // Ahead by the debug offset: tomorrow's record; the offset taken away at the
    // next run leaves it in place until real time reaches a later day.
    DateTimeUtils::DAY_OFFSET(1);
    DateTimeUtils::AddTimeSpan();
    EXPECT_EQ(DailyQuestHelper::GetDailyQuestDayIndex(), 1);
    DailyQuestHelper::ClaimQuestItem(15, 1);
    PersistenceManager::Set(DateTimeUtils::PersistedTypes::TimeOffset, 0);
    ASSERT_TRUE(RestartProgram()) << Logs().AllText();
    LevelHelper::SetLevelIndex(7);
    EXPECT_TRUE(DailyQuestHelper::IsQuestIndexClaimed(1)) << "the stored later day holds";
    MoveClock(kDaySeconds);
    EXPECT_TRUE(DailyQuestHelper::IsQuestIndexClaimed(1)) << "real time at the stored day";
    MoveClock(kDaySeconds);
    EXPECT_FALSE(DailyQuestHelper::IsQuestIndexClaimed(1));
    EXPECT_EQ(DailyQuestHelper::GetDailyQuestDayIndex(), 2);
}

// Below the open level nothing is counted or stored and the shared empty
// record answers; from it wins, super-hard wins, the level's boosters, the
// panel's boosters and race joins count, each raising onProgress.
TEST_F(DailyQuestTest, ProgressCountsFromTheOpenLevelThroughEverySource) {
    Start(5);
    Win(5);
    DailyQuestHelper::AddDailyQuestProgression(Id::Booster1Use, 1);
    EXPECT_EQ(DailyQuestHelper::GetDailyQuestProgression(Id::LevelWin), 0);
    EXPECT_EQ(Stored(), "") << "nothing stored below the open level";
    EXPECT_EQ(DailyQuestHelper::GetPersistedData().Day, 0);

    // A levels index whose level 9 is super-hard.
    const int superHard = 9;
    nlohmann::json rows = nlohmann::json::array();
    for (int file = 1; file <= 30; ++file)
        rows.push_back({{"level_index", file},
                        {"stage_count", 1},
                        {"level_type", file == superHard ? 3 : 0},
                        {"reward_data", {{{"Type", 0}, {"Amount", 10}}}}});
    std::string error;
    auto index = LevelsInfoData::Parse(
        nlohmann::json{{"LoopStartLevel", 21}, {"LevelCount", 30}, {"LevelsInfo", rows}}.dump(), error);
    ASSERT_TRUE(index) << error;
    LevelAddressableHelper::SetLevelsInfo(std::move(index));
    ASSERT_EQ(LevelHelper::GetLevelType(superHard), LevelType::SuperHard);

    std::vector<Id> heard;
    auto listen = DailyQuestHelper::onProgress().Subscribe([&](Id id) { heard.push_back(id); });
    int notifications = 0;
    auto button = DailyQuestHelper::OnButtonNotificationChange().Subscribe([&] { ++notifications; });
    Win(6);  // the last level below the quests: the next index reaches them, the win does not count
    Win(7);
    Win(superHard);
    BoosterController::TriggerOnBoosterUsed(BoosterType::Booster1);
    BoosterController::TriggerOnBoosterUsed(BoosterType::Booster2);
    BoosterController::TriggerOnBoosterUsed(BoosterType::Booster2);
    LevelRaceHelper::Participate();
    DailyQuestHelper::AddDailyQuestProgression(Id::FortuneWheelSpin, 1);
    EXPECT_EQ(DailyQuestHelper::GetDailyQuestProgression(Id::LevelWin), 2);
    EXPECT_EQ(DailyQuestHelper::GetDailyQuestProgression(Id::LevelWinSuperHard), 1);
    EXPECT_EQ(DailyQuestHelper::GetDailyQuestProgression(Id::Booster1Use), 1);
    EXPECT_EQ(DailyQuestHelper::GetDailyQuestProgression(Id::Booster2Use), 2);
    EXPECT_EQ(DailyQuestHelper::GetDailyQuestProgression(Id::LevelRace), 1);
    EXPECT_EQ(DailyQuestHelper::GetDailyQuestProgression(Id::FortuneWheelSpin), 1) << "counted outside today's set too";
    EXPECT_EQ(heard, (std::vector<Id>{Id::LevelWin, Id::LevelWin, Id::LevelWinSuperHard, Id::Booster1Use,
                                      Id::Booster2Use, Id::Booster2Use, Id::LevelRace, Id::FortuneWheelSpin}));
    EXPECT_EQ(notifications, 7) << "wins, booster uses and the race join refresh the button";
    // Stored as the record's JSON, progress keyed by the ids' names.
    EXPECT_NE(Stored().find("\"LevelWinSuperHard\":1"), std::string::npos) << Stored();
    ASSERT_TRUE(RestartProgram());
    LevelHelper::SetLevelIndex(superHard + 1);
    EXPECT_EQ(DailyQuestHelper::GetDailyQuestProgression(Id::Booster2Use), 2);
}

// Claims and rewarded bonuses fill the bar up to its top and never past it;
// the notification shows while a done quest waits and the bar is not full;
// reminders show while a quest of today is open, never over the booster
// lessons of levels 10 and 12.
TEST_F(DailyQuestTest, ClaimsFillTheBarToItsTopAndRemindersFollowOpenQuests) {
    Start();
    // Day type 0: win 2 (10 stars), swap 1 (10), propeller 1 (10), win 4 (15), race 1 (15).
    ASSERT_EQ(DailyQuestHelper::GetCurrentDayData().quests.size(), 5u);
    EXPECT_FALSE(DailyQuestHelper::AnyClaimExists());
    EXPECT_TRUE(DailyQuestHelper::ShouldShowReminderForQuest(Id::Booster1Use));
    EXPECT_FALSE(DailyQuestHelper::ShouldShowReminderForQuest(Id::FortuneWheelSpin)) << "not a quest today";
    DailyQuestHelper::AddDailyQuestProgression(Id::Booster1Use, 1);
    EXPECT_FALSE(DailyQuestHelper::ShouldShowReminderForQuest(Id::Booster1Use)) << "done";
    EXPECT_TRUE(DailyQuestHelper::AnyClaimExists());
    EXPECT_TRUE(DailyQuestHelper::IsNotificationAvailable());
    for (int level : {10, 12}) {
        LevelHelper::SetLevelIndex(level);
        EXPECT_FALSE(DailyQuestHelper::ShouldShowReminderForQuest(Id::Booster2Use)) << level;
        EXPECT_TRUE(DailyQuestHelper::ShouldShowReminderForQuest(Id::LevelWin)) << level;
    }
    LevelHelper::SetLevelIndex(11);
    EXPECT_TRUE(DailyQuestHelper::ShouldShowReminderForQuest(Id::Booster2Use));

    DailyQuestHelper::ClaimQuestItem(10, 1);
    EXPECT_FALSE(DailyQuestHelper::AnyClaimExists());
    EXPECT_FALSE(DailyQuestHelper::IsNotificationAvailable());
    for (int bonus = 0; bonus < 3; ++bonus) DailyQuestHelper::RewardedUsed();
    EXPECT_EQ(DailyQuestHelper::GetRewardedUsedCount(), 3);
    EXPECT_EQ(DailyQuestHelper::GetCollectedStarCount(), 25);
    DailyQuestHelper::ClaimQuestItem(30, 3);
    EXPECT_FALSE(DailyQuestHelper::AreAllGiftsClaimed());
    DailyQuestHelper::ClaimQuestItem(15, 4);
    EXPECT_EQ(DailyQuestHelper::GetCollectedStarCount(), 60) << "clamped at the bar's top";
    EXPECT_TRUE(DailyQuestHelper::AreAllGiftsClaimed());
    DailyQuestHelper::RewardedUsed();
    EXPECT_EQ(DailyQuestHelper::GetCollectedStarCount(), 60);
    DailyQuestHelper::AddDailyQuestProgression(Id::LevelWin, 2);
    EXPECT_TRUE(DailyQuestHelper::AnyClaimExists());
    EXPECT_FALSE(DailyQuestHelper::IsNotificationAvailable()) << "the bar is full";
    EXPECT_FALSE(DailyQuestHelper::ShouldShowReminderForQuest(Id::LevelRace)) << "every gift claimed";
    EXPECT_EQ(DailyQuestHelper::GetRewardData().size(), 3u);
}

// The three files are checked when read: a quest the game cannot count (the
// third booster), a missing file, too few day types, gifts out of order or a
// broken reward keep the quests closed (logged): no level opens them.
TEST_F(DailyQuestTest, BrokenOrMissingDataKeepsTheQuestsClosed) {
    Start();
    const std::filesystem::path root = DataDir() / "resources";
    std::filesystem::create_directories(root / "EventData");
    const std::filesystem::path shipped = engine::Resources::Root();
    auto day = [](const std::string& quests) { return R"({"quests":[)" + quests + "]}"; };
    const std::string quest = R"({"star":20,"questId":1,"target":1})";
    const std::string goodQuests = R"({"days":[)" + day(quest) + "," + day(quest) + "," + day(quest) + "]}";
    const std::string goodParameters =
        R"({"openLevel":3,"rewardedStarReward":5,"maxStarCount":60,"giftStars":[20,40,60]})";
    const std::string gifts = R"([[{"Type":0,"Amount":1}],[{"Type":0,"Amount":2}],[{"Type":0,"Amount":3}]])";
    const std::string goodRewards = "[" + gifts + "," + gifts + "," + gifts + "]";
    struct Case {
        const char* what;
        std::string quests, parameters, rewards;  // empty: no file
        bool open;
    };
    const Case cases[] = {
        {"sound files", goodQuests, goodParameters, goodRewards, true},
        {"a third-booster quest",
         R"({"days":[)" + day(R"({"star":20,"questId":12,"target":1})") + "," + day(quest) + "," + day(quest) + "]}",
         goodParameters, goodRewards, false},
        {"an unknown quest id",
         R"({"days":[)" + day(R"({"star":20,"questId":7,"target":1})") + "," + day(quest) + "," + day(quest) + "]}",
         goodParameters, goodRewards, false},
        {"two day types", R"({"days":[)" + day(quest) + "," + day(quest) + "]}", goodParameters, goodRewards, false},
        {"six quests a day",
         R"({"days":[)" + day(quest + "," + quest + "," + quest + "," + quest + "," + quest + "," + quest) + "," +
             day(quest) + "," + day(quest) + "]}",
         goodParameters, goodRewards, false},
        {"no gift thresholds", goodQuests, R"({"openLevel":3,"rewardedStarReward":5,"maxStarCount":60})", goodRewards,
         false},
        {"gifts out of order", goodQuests,
         R"({"openLevel":3,"rewardedStarReward":5,"maxStarCount":60,"giftStars":[40,20,60]})", goodRewards, false},
        {"a broken reward", goodQuests, goodParameters,
         "[" + gifts + "," + gifts + R"(,[[{"Type":99,"Amount":1}],[{"Type":0,"Amount":2}],[{"Type":0,"Amount":3}]]])",
         false},
        {"no rewards file", goodQuests, goodParameters, "", false},
        {"not JSON", "days", goodParameters, goodRewards, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(RestartProgram());
        engine::Resources::SetRoot(root);
        for (const auto& [file, text] :
             {std::pair{"DailyQuest.json", &c.quests}, std::pair{"DailyQuestParameters.json", &c.parameters},
              std::pair{"DailyQuestRewards.json", &c.rewards}}) {
            std::filesystem::remove(root / "EventData" / file);
            if (!text->empty()) std::ofstream(root / "EventData" / file) << *text;
        }
        Logs().Clear();
        LevelHelper::SetLevelIndex(50);
        EXPECT_EQ(DailyQuestHelper::IsDataValid(), c.open);
        EXPECT_EQ(DailyQuestHelper::IsEntryLevelPassed(), c.open);
        DailyQuestHelper::AddDailyQuestProgression(Id::LevelWin, 1);
        EXPECT_EQ(DailyQuestHelper::GetDailyQuestProgression(Id::LevelWin), c.open ? 1 : 0);
        EXPECT_EQ(Logs().Count(engine::LogLevel::Error) > 0, !c.open) << Logs().AllText();
        PersistenceManager::Set(DailyQuestHelper::PersistedTypes::DailyQuestPersistedData, "");
        engine::Resources::SetRoot({});
    }
    EXPECT_EQ(engine::Resources::Root(), shipped);
}

}  // namespace
}  // namespace quorlin
