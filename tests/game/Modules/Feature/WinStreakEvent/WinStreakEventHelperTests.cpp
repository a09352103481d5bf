/*
 * Tests the win streak event at the level of its helper, without loading scenes: wins raise the
 * player's stage, a share of the bots drops out each time, and prizes are split among those left.
 * The fixture writes its own event data and configuration, and a simulated scene change makes the
 * helper read them. Level results are then reported through the gather and distribute calls, and
 * the persisted run data shows the outcome. The day run, the night run and the reminders also
 * depend on the manual clock, which the tests move forward. State is shared through the static
 * helper, so a restart or a config change must be followed by a scene change before the event
 * opens.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Clock.h"
#include "engine/Resources.h"
#include "game/Modules/Feature/WinStreakEvent/WinStreakEventHelper.h"
#include "game/Modules/Utility/Config/ConfigCacheSystem.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "game/Modules/Utility/Inventory/InventoryHelper.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/MenuFlow/DynamicFlowSystem.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"
#include "game/Modules/Utils/DateTimeUtils.h"
#include "tests/support/AppFixture.h"

namespace quorlin {
namespace {

// The count is ceiling((1 - pass rate) x remaining), kept between 0 and the number remaining. For
// 0.75 and 10 that is ceiling(2.5) = 3.
TEST(WinStreakEventDrops, TheShareOfDroppedBotsIsCountedInSinglePrecision) {
    struct Case {
        float passRate;
        int remaining, dropped;
    };
    // The 0.9f row pins the single precision: an exact 0.9 would drop 4 of 40, but the rounding
    // error lifts the product just above 4 and the ceiling makes it 5.
    const Case cases[] = {
        {0.75f, 40, 10}, {0.75f - WinStreakEventHelper::ExtraDrop, 40, 16},  // ceiling(15.2)
        {0.75f, 10, 3},                                                      // ceiling(2.5)
        {0.9f, 40, 5},                                                       // (1 - 0.9f) x 40 is 4.000001
        {1.0f, 40, 0},   {1.2f, 40, 0},                                      // above 1: nobody drops
        {-0.3f, 40, 40},                                                     // negative: everybody drops
        {0.5f, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WinStreakEventHelper::CalculateDropCount(c.passRate, c.remaining), c.dropped)
            << c.passRate << " with " << c.remaining;
}

// The event on its own data: 21 participants, 6 stages, prizes at stages 3
// (halfway) and 6, pass rates by level type.
class WinStreakEventTest : public test::AppFixture {
protected:
    // The data files must exist and the root must point at them before the scene change at the
    // end, which is when the helper looks at data, configuration and level.
    void SetUp() override {
        AppFixture::SetUp();
        _root = DataDir() / "wse-resources";
        for (const char* stage : {"Day", "Night"}) {
            std::filesystem::create_directories(_root / "EventData" / stage);
            // Min and Max are equal in each drop ratio, so the pass rate is fixed at 0.8 for level
            // type 0 and 0.5 for type 1 and the bot counts can be worked out by hand. The
            // participant count includes the player: 21 means 20 bots and 11 means 10.
            const nlohmann::json data = {
                {"ParticipantCount", std::string(stage) == "Day" ? 21 : 11},
                {"StepCount", 6},
                {"DropRatio",
                 {{{"LevelType", 0}, {"Min", 0.8}, {"Max", 0.8}}, {{"LevelType", 1}, {"Min", 0.5}, {"Max", 0.5}}}},
                {"RewardInfo",
                 {{{"StepIndex", 3}, {"RewardData", {{"Type", 0}, {"Amount", 500}}}},
                  {{"StepIndex", 6}, {"RewardData", {{"Type", 1}, {"Amount", 1000}}}}}},
                {"FirstTimeWinAnimationShowSteps", {1, 2}},
                {"AfterFirstTimeWinAnimationShowSteps", {2}}};
            // The stream is a temporary, so the file is flushed and closed at the end of this
            // statement, before anything reads it.
            std::ofstream(_root / "EventData" / stage / "WinStreakEventData.json") << data.dump();
        }
        engine::Resources::SetRoot(_root);
        // Looks into the map on every query, so a later change to the map needs no new provider.
        // Keys that are not in the map give nullopt.
        ConfigSystem::AddConfigValueProvider([this](ConfigKey key) -> std::optional<std::string> {
            const auto it = _config.find(key);
            if (it == _config.end()) return std::nullopt;
            return it->second;
        });
        LevelHelper::SetLevelIndex(20);
        SceneChange();
    }
    // The resource root outlives the fixture object, so it is reset here. Otherwise the next test
    // would look for its resources in this one's folder.
    void TearDown() override {
        engine::Resources::SetRoot({});
        AppFixture::TearDown();
    }
    // A new value takes effect through the scene change. Writing to the map alone would leave the
    // cached value and the helper's open state as they were.
    void Set(ConfigKey key, std::string value) {
        _config[key] = std::move(value);
        SceneChange();
    }
    // The cache is cleared first because the helper reads its settings again at the unload and
    // would otherwise get the old values.
    static void SceneChange() {
        ConfigCacheSystem::Clear();
        WinStreakEventHelper::OnSceneUnload();
    }
    // Reports a won level as the game does, gathering first and distributing second, with the same
    // dictionary passed to both.
    static void Win(const char* type = "Normal") {
        ParameterDictionary p{{"level_type", type}};
        WinStreakEventHelper::OnLevelSuccessGather(p);
        WinStreakEventHelper::OnLevelSuccessDistribute(p);
    }
    static const WinStreakEventPersistedData& Run() { return WinStreakEventHelper::GetPersistedData(); }
    // The list leaves out the player, which is why prize shares divide by this count plus one.
    static int Bots() { return static_cast<int>(Run().ParticipantBots.size()); }
    static int Coins(bool shown = false) {
        return InventoryHelper::GetInventoryItem(InventoryItemType::Currency1, shown);
    }

    std::filesystem::path _root;
    // Opens the day stage from level 15 and keeps the night stage off. The fixture plays at level
    // 20, so the event is open unless a test changes these values.
    std::map<ConfigKey, std::string> _config{{ConfigKey::WinStreakEventDayEnabled, "true"},
                                             {ConfigKey::WinStreakEventOpenLevel, "15"},
                                             {ConfigKey::WinStreakEventNightEnabled, "false"}};
};

// The bots go 20, 16, 12, 9 over three normal levels and 4, 2, 1 over three medium ones. Each drop
// is rounded up, such as ceiling(0.2 x 12 = 2.4) = 3 at the third win.
TEST_F(WinStreakEventTest, WinsLiftTheRiderBotsDropAndPrizesAreSharedAmongThoseLeft) {
    ASSERT_TRUE(WinStreakEventHelper::IsOpen());
    ASSERT_TRUE(WinStreakEventHelper::CanParticipate(EventStage::Day));
    WinStreakEventHelper::StartEvent("intro");
    ASSERT_EQ(Run().State, EventState::InFirst);
    EXPECT_EQ(Bots(), 20);
    // -1 stands for no used offer, so the plain pass rates apply.
    EXPECT_EQ(Run().EgoTargetStage, -1);
    // Normal levels pass 0.8: 4 of 20 drop, then 4 of 16 (ceiling 3.2).
    Win();
    EXPECT_EQ(Run().WinCount, 1);
    EXPECT_EQ(Bots(), 16);
    EXPECT_EQ(WinStreakEventHelper::LastDroppedBots().size(), 4u);
    Win();
    EXPECT_EQ(Bots(), 12);
    // A skipped level, a challenge level and a held flow count nothing.
    ParameterDictionary skip{{"level_type", "Normal"}, {"complete_type", "skip"}};
    // These results go straight to the distribute step, which has to turn them down by itself.
    WinStreakEventHelper::OnLevelSuccessDistribute(skip);
    ParameterDictionary challenge{{"level_type", "Challenge"}};
    WinStreakEventHelper::OnLevelSuccessDistribute(challenge);
    DynamicFlowSystem::SetStatus(DynamicFlowEvent::WinStreak, EventFlowHoldStatus::BeingHold);
    Win();
    // The hold has to be lifted again, or the wins further down would be ignored like the one
    // before.
    DynamicFlowSystem::SetStatus(DynamicFlowEvent::WinStreak, EventFlowHoldStatus::NotHolding);
    EXPECT_EQ(Run().WinCount, 2);
    // Stage 3 is the halfway prize: 500 coins among the player and 9 bots.
    const int before = Coins();
    // Another spelling of the normal type. 9 bots left shows that it passes at 0.8 too, since a
    // rate of 0.5 would leave 6.
    Win("Normal_Level");
    ASSERT_EQ(Run().WinCount, 3);
    EXPECT_EQ(Bots(), 9);
    // 500 / (9 + 1) = 50. The share counts the bots left after this stage's drop, not the 12
    // before it.
    EXPECT_EQ(Coins(), before + 50);
    EXPECT_EQ(Coins(true), before) << "held for the reward screen";
    const WinStreakRewardData prize = WinStreakEventHelper::GetWinStreakEventReward();
    EXPECT_EQ(prize.rewardType, WinStreakEventRewardType::Half);
    EXPECT_EQ(prize.rewardAmount / (static_cast<int>(prize.ParticipantBots.size()) + 1), 50);
    EXPECT_TRUE(WinStreakEventHelper::ShouldShowWinAnimation()) << "a prize stage shows the win animation";
    // Medium levels pass 0.5 to the end: the last prize goes as coins.
    Win("Medium");
    Win("Medium");
    EXPECT_EQ(Bots(), 2);
    const int beforeLast = Coins();
    Win("Medium");
    EXPECT_EQ(Run().State, EventState::CompletedFirst);
    EXPECT_EQ(Bots(), 1);
    EXPECT_EQ(Coins(), beforeLast + 500) << "1000 among two";
    EXPECT_EQ(WinStreakEventHelper::GetWinStreakEventReward().rewardType, WinStreakEventRewardType::Big);
    EXPECT_TRUE(WinStreakEventHelper::ShoudShowWSE2PopUp());
}

TEST_F(WinStreakEventTest, ARestartReplaysTheSameRun) {
    WinStreakEventHelper::StartEvent("button");
    // Copies of both lists are kept, the full field and the one after the first drop, since the
    // helper's own data changes with the next win.
    const auto bots = Run().ParticipantBots;
    Win();
    const auto left = Run().ParticipantBots;
    Restart();
    // The restart also drops the resource root and the provider, so they are set up again as in
    // SetUp. The run itself comes back from persistence.
    engine::Resources::SetRoot(_root);
    ConfigSystem::AddConfigValueProvider([this](ConfigKey key) -> std::optional<std::string> {
        const auto it = _config.find(key);
        return it == _config.end() ? std::nullopt : std::optional<std::string>(it->second);
    });
    SceneChange();
    EXPECT_EQ(Run().ParticipantBots, left);
    // The same seed and stage give the same drop-outs again.
    WinStreakEventPersistedData back = Run();
    back.WinCount = 0;
    back.ParticipantBots = bots;
    WinStreakEventHelper::SetPersistedData(back);
    Win();
    EXPECT_EQ(Run().ParticipantBots, left);
}

TEST_F(WinStreakEventTest, ARetryARejectedOfferOrAnAppKillEndsTheRun) {
    // Each way must end the run completely, because the next pass starts a new one through the
    // same StartEvent.
    for (const char* how : {"retry", "rejected", "kill"}) {
        WinStreakEventHelper::StartEvent("");
        Win();
        ASSERT_TRUE(WinStreakEventHelper::IsWarningExist()) << how;
        ParameterDictionary p;
        WinStreakEventHelper::OnLoseGather(p);
        ASSERT_NE(p.TryGet(WinStreakEventHelper::FailedKey), nullptr);
        EXPECT_EQ(p.TryGet(WinStreakEventHelper::FailedKey)->ToString(), "True");
        // Cleared through the returned reference, so the check below sees whether this particular
        // ending set it. A retry and a rejected offer do, an app kill does not.
        WinStreakEventHelper::IsFailedForFlow() = false;
        const std::string h = how;
        if (h == "retry") WinStreakEventHelper::OnRetryDistribute(p);
        if (h == "rejected") WinStreakEventHelper::OnEndGameOfferRejectedDistribute(p);
        if (h == "kill") WinStreakEventHelper::OnGameOpenAfterInGameKill(GameType::Normal);
        EXPECT_EQ(Run().State, EventState::NotParticipated) << how;
        EXPECT_EQ(Run().WinCount, 1) << "kept until the next start";
        EXPECT_EQ(WinStreakEventHelper::IsFailedForFlow(), h != "kill") << how;
        // With the run over, a further loss must not be reported as a failed streak, so the key
        // stays out of a fresh dictionary.
        ParameterDictionary after;
        WinStreakEventHelper::OnLoseGather(after);
        EXPECT_FALSE(after.ContainsKey(WinStreakEventHelper::FailedKey));
    }
    // Outside a run nothing changes.
    WinStreakEventHelper::OnGameOpenAfterInGameKill(GameType::Normal);
    EXPECT_EQ(Run().State, EventState::NotParticipated);
}

TEST_F(WinStreakEventTest, AUsedOfferDropsMoreBotsForFiveStages) {
    // Switched on before the start. Without it a used offer would leave the normal rate in force,
    // and the second win would end at 12 bots.
    Set(ConfigKey::WSBExtraBotDropEnabled, "true");
    WinStreakEventHelper::StartEvent("");
    Win();  // 20 -> 16
    ParameterDictionary p;
    WinStreakEventHelper::OnEndGameOfferUsedDistribute(p);
    // One win so far plus five stages gives 6, the last stage of this data.
    EXPECT_EQ(Run().EgoTargetStage, 6);
    // 0.8 - 0.13 = 0.67: ceiling(0.33 x 16) = 6 drop instead of 4.
    Win();
    EXPECT_EQ(Bots(), 10);
}

TEST_F(WinStreakEventTest, TheRunLastsADayAndTheNightRunFollowsAWonDayRun) {
    WinStreakEventHelper::StartEvent("");
    int seen = -1;
    // Registering calls back at once with the seconds left, so seen already holds the full day, 24
    // x 3600 = 86400, before any tick.
    auto tracker = WinStreakEventHelper::RegisterTimeTracker([&](int s) { seen = s; });
    EXPECT_EQ(seen, 86400);
    // One second past the day. The run ends at the tick that notices it, not when the clock moves.
    engine::Clock::AdvanceManualUtc(86401);
    WinStreakEventHelper::OnTick();
    EXPECT_EQ(Run().State, EventState::NotParticipated) << "24 hours over";

    // Night stage on: a won day run opens the night run, which a quit loses
    // back to the won day run; the UTC day roll-over starts anew.
    Set(ConfigKey::WinStreakEventNightEnabled, "true");
    // Start at 23:00 UTC.
    engine::Clock::SetManualUtc(static_cast<int64_t>(DateTimeUtils::GetDayStartEpochUTC()) + 86400 + 23 * 3600);
    WinStreakEventHelper::StartEvent("");
    for (int i = 0; i < 6; ++i) Win();
    ASSERT_EQ(Run().State, EventState::CompletedFirst);
    EXPECT_TRUE(WinStreakEventHelper::CanParticipate(EventStage::Night));
    EXPECT_FALSE(WinStreakEventHelper::CanParticipate(EventStage::Day));
    // The same call as for the day run. It opens the night run because the day run is won and the
    // night stage is on.
    WinStreakEventHelper::StartEvent("");
    EXPECT_EQ(Run().State, EventState::InSecond);
    EXPECT_EQ(Bots(), 10) << "the night run's own count";
    EXPECT_EQ(WinStreakEventHelper::EventScreenType(), ScreenType::WinStreakEventScreenNight);
    ParameterDictionary p;
    WinStreakEventHelper::OnRetryDistribute(p);
    EXPECT_EQ(Run().State, EventState::CompletedFirst) << "the won day run stays won";
    // A tick on the same UTC day must leave the won day run alone, which shows that the reset
    // below comes from the day change.
    WinStreakEventHelper::OnTick();
    EXPECT_EQ(Run().State, EventState::CompletedFirst);
    // 23:00 plus 3601 seconds is one second after midnight.
    engine::Clock::AdvanceManualUtc(3601);  // 00:00 UTC passed
    WinStreakEventHelper::OnTick();
    EXPECT_EQ(Run().State, EventState::NotParticipated);
    EXPECT_TRUE(WinStreakEventHelper::CanParticipate(EventStage::Day));
}

// Three separate reasons keep the event shut or the state empty: no scene change since the
// restart, a missing day file, and a stored state out of range.
TEST_F(WinStreakEventTest, TheEventIsClosedBeforeTheFirstSceneChangeAndWithoutItsData) {
    Restart();
    engine::Resources::SetRoot(_root);
    EXPECT_FALSE(WinStreakEventHelper::IsOpen());
    EXPECT_FALSE(WinStreakEventHelper::IsStage2Enabled());
    ConfigSystem::AddConfigValueProvider([this](ConfigKey key) -> std::optional<std::string> {
        const auto it = _config.find(key);
        return it == _config.end() ? std::nullopt : std::optional<std::string>(it->second);
    });
    LevelHelper::SetLevelIndex(20);
    // Configuration and level would now allow the event, so the missing file is the one thing left
    // that can close it.
    std::filesystem::remove(_root / "EventData" / "Day" / "WinStreakEventData.json");
    SceneChange();
    EXPECT_FALSE(WinStreakEventHelper::IsOpen()) << "no day data";
    // A stored state outside 0 to 4 reads as not taking part.
    PersistenceManager::Set(WinStreakEventHelper::PersistedTypes::WinStreakEventPersistedDataString,
                            std::string(R"({"Id":3,"EventState":9,"WinCount":2})"));
    // The restart makes the helper read the stored text instead of data it already holds. Only the
    // bad state is replaced, as the stored Id of 3 survives.
    Restart();
    EXPECT_EQ(WinStreakEventHelper::GetPersistedData().State, EventState::NotParticipated);
    EXPECT_EQ(WinStreakEventHelper::GetPersistedData().Id, 3);
}

// The first argument tells a plain question from a real offer. With false the answer uses nothing
// up, and with true the reminder counts as given, so the order of these calls matters.
TEST_F(WinStreakEventTest, TheIntroIsOfferedFirstThenAtItsLevelsAfterAFailAndOnceADay) {
    std::string source;
    EventStage stage;
    ASSERT_TRUE(WinStreakEventHelper::ShouldShowIntroPopup(false, source, stage));
    EXPECT_EQ(source, "intro");
    ASSERT_TRUE(WinStreakEventHelper::ShouldShowIntroPopup(true, source, stage)) << "asking used nothing up";
    EXPECT_EQ(source, "intro");
    LevelHelper::SetLevelIndex(28);  // 16 + 12
    ASSERT_TRUE(WinStreakEventHelper::ShouldShowIntroPopup(true, source, stage));
    EXPECT_EQ(source, "loop");
    // Level 21 is not one of the repeating levels and today's reminder is spent, so no reason is
    // left to offer the intro.
    LevelHelper::SetLevelIndex(21);
    EXPECT_FALSE(WinStreakEventHelper::ShouldShowIntroPopup(true, source, stage)) << "reminded today";
    // A failed run offers the intro again even on a day that already had its reminder.
    WinStreakEventHelper::IsFailedForFlow() = true;
    ASSERT_TRUE(WinStreakEventHelper::ShouldShowIntroPopup(true, source, stage));
    EXPECT_EQ(source, "fail");
    WinStreakEventHelper::IsFailedForFlow() = false;
    // A full day later the daily reminder is due again. The plain question sees that but gives no
    // source, the real offer names it and spends it, and the last call finds nothing left.
    engine::Clock::AdvanceManualUtc(86400);
    EXPECT_TRUE(WinStreakEventHelper::ShouldShowIntroPopup(false, source, stage));
    EXPECT_EQ(source, "") << "asking does not remind";
    ASSERT_TRUE(WinStreakEventHelper::ShouldShowIntroPopup(true, source, stage));
    EXPECT_EQ(source, "daily");
    EXPECT_FALSE(WinStreakEventHelper::ShouldShowIntroPopup(true, source, stage));
}

}  // namespace
}  // namespace quorlin
