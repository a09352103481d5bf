/*
 * Checks the multiplier rules through MultiplierManager's static calls, with no menu on screen.
 * The fixture starts with each multiplier source switched off, so a test opens just the ones it
 * needs through its config object and then moves the player with LevelHelper. The expected numbers
 * follow from three inputs: the configured open levels, the current level index and the stored
 * state, which is the streak count and the x2 seconds in the inventory. X2 time passes through two
 * stages, granted and then landed, and several tests depend on that order. Scene unloads, the
 * LevelStart event and the clock are triggered by hand.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/Clock.h"
#include "game/Modules/Analytics/AnalyticsManager.h"
#include "game/Modules/Feature/Multiplier/MultiplierManager.h"
#include "game/Modules/Feature/WinStreakMultiplier/WinStreakMultiplierManager.h"
#include "game/Modules/Utility/Focus/FocusHelper.h"
#include "game/Modules/Utility/GameEventHub/GameEventHubHelper.h"
#include "game/Modules/Utility/Inventory/InventoryHelper.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"
#include "game/Modules/Utility/SceneHandler/SceneHandler.h"
#include "game/Modules/Utils/DateTimeUtils.h"
#include "tests/game/Modules/Feature/MultiplierTestConfig.h"
#include "tests/support/AppFixture.h"
#include "tests/support/RecordingAnalyticsPlatform.h"

namespace quorlin {
namespace {
using T = InventoryItemType;
constexpr int kIntMax = std::numeric_limits<int>::max();

class MultiplierManagerTest : public test::AppFixture {
protected:
    // The base fixture comes first, then the managers, then the configuration and level list that
    // the tests query. The list has to be in place before the first query for a non-Normal level,
    // because a found level is kept.
    void SetUp() override {
        AppFixture::SetUp();
        analytics = test::AddRecordingPlatform();
        FocusHelper::Init();
        InventoryHelper::Init();
        MultiplierManager::Init();
        config.Install();
        // Twenty levels: 12 Hard, 15 Medium, 18 SuperHard, the rest Normal.
        std::vector<LevelType> types(20, LevelType::Normal);
        // Levels count from 1 and the vector from 0, so level 12 sits at index 11.
        types[11] = LevelType::Hard;
        types[14] = LevelType::Medium;
        types[17] = LevelType::SuperHard;
        test::MultiplierTestConfig::SetLevelTypes(types);
        SwitchAllOff();
    }
    void SwitchAllOff() {
        config.Set(ConfigKey::LevelTypeMultiplierEnabled, "false");
        config.Set(ConfigKey::WinStreakMultiplierEnabled, "false");
        // The x2 open level counts towards the first multiplied level even when the button is
        // disabled, so turning off the enabled flag alone would still open multipliers. An open
        // level of INT_MAX is one no level index in these tests reaches.
        config.Set(ConfigKey::X2Multiplier_OpenLevel, std::to_string(kIntMax));
        config.Set(ConfigKey::X2Multiplier_IsEnabled, "false");
    }
    // Landed x2 time, as after a claim's flight.
    static void LandX2(int seconds) {
        MultiplierManager::AddX2Multiplier(X2MultiplierSourceType::Free, seconds, "x2_button");
        // A grant on its own stays delayed and adds nothing to the total. This second call
        // releases it, so the two must run in this order.
        MultiplierManager::ReduceX2Delay(false);
    }
    // Writes the persisted count directly, so a test can pick any streak without playing through
    // wins.
    static void SetStreak(int count) {
        PersistenceManager::Set(WinStreakMultiplierManager::PersistedTypes::WinStreakMultiplierStreakCount, count);
    }

    // Install registers a callback that points at this object, so it is a fixture member and not a
    // local of SetUp.
    test::MultiplierTestConfig config;
    std::shared_ptr<test::RecordingAnalyticsPlatform> analytics;
};

TEST_F(MultiplierManagerTest, TotalIsTheProductOfTheOpenFactors) {
    struct Case {
        const char* name;
        bool levelType, streakOn;
        int x2Open, level, streak, x2Seconds;
        float expected;
    };
    // A closed factor counts as 1. On the Hard level, 3 for the type times 2 for x2 gives 6. In
    // the first row the streak opens at 12 and x2 at 14, while level 9 is still below the
    // level-type opening at 10, so even the landed 600 seconds leave the total at 1.
    const Case cases[] = {
        {"below the first multiplied level nothing counts", true, true, 14, 9, 9, 600, 1},
        {"every source switched off", false, false, kIntMax, 15, 9, 0, 1},
        {"streak 9, landed x2, a Medium level", true, true, 8, 15, 9, 600, 12},
        {"streak 3 alone, Normal level", false, true, kIntMax, 13, 3, 0, 1.3f},
        {"streak 0 with x2", false, false, 8, 13, 0, 600, 2},
        {"a Hard level with x2", true, false, 8, 12, 0, 300, 6},
        {"SuperHard at streak 6", true, true, kIntMax, 18, 6, 0, 8},
        {"streak counted only from its open level", false, true, kIntMax, 11, 5, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        config.Set(ConfigKey::LevelTypeMultiplierEnabled, c.levelType ? "true" : "false");
        // The open levels for level types and streak are the same in each case; the flags, the x2
        // opening and the player's level vary.
        config.Set(ConfigKey::LevelTypeMultiplierOpenLevel, "10");
        config.Set(ConfigKey::WinStreakMultiplierEnabled, c.streakOn ? "true" : "false");
        config.Set(ConfigKey::WinStreakMultiplierOpenLevel, "12");
        config.Set(ConfigKey::X2Multiplier_OpenLevel, std::to_string(c.x2Open));
        LevelHelper::SetLevelIndex(c.level);
        SetStreak(c.streak);
        // Clears the x2 time an earlier case landed, which would otherwise double the total of a
        // case that expects none.
        InventoryHelper::SetInventoryItem(T::X2Multiplier, 0);
        if (c.x2Seconds > 0) LandX2(c.x2Seconds);
        EXPECT_FLOAT_EQ(MultiplierManager::GetTotalMultiplier(), c.expected);
    }
}

TEST_F(MultiplierManagerTest, FirstMultipliedLevelIsTheEarliestOpeningAndGatesTheGauge) {
    config.Set(ConfigKey::LevelTypeMultiplierEnabled, "true");
    config.Set(ConfigKey::LevelTypeMultiplierOpenLevel, "10");
    LevelHelper::SetLevelIndex(10);
    // The factor opens at 10, but levels 10 and 11 are Normal, so the first level it changes is
    // 12.
    EXPECT_EQ(MultiplierManager::GetFirstNonNormalLevelIndex(), 12);
    EXPECT_EQ(MultiplierManager::GetFirstMultipliedLevel(), 12);

    // The x2 open level takes part whether or not its button is enabled.
    config.Set(ConfigKey::X2Multiplier_OpenLevel, "8");
    // The result is the smallest of the openings: 8 for x2 against 12 for the level types.
    EXPECT_EQ(MultiplierManager::GetFirstMultipliedLevel(), 8);
    config.Set(ConfigKey::WinStreakMultiplierEnabled, "true");
    config.Set(ConfigKey::WinStreakMultiplierOpenLevel, "6");
    EXPECT_EQ(MultiplierManager::GetFirstMultipliedLevel(), 6);

    // The level-complete screen runs after the index moved on: winning the
    // first multiplied level itself opens its gauge there.
    LevelHelper::SetLevelIndex(7);
    // With true the gauge is judged by the level just won: index 7 means level 6 was won, and 6 is
    // the first multiplied level. Index 6 means level 5, which is too early, while false judges
    // index 6 itself.
    EXPECT_TRUE(MultiplierManager::IsMultiplierGageOpen(true));
    LevelHelper::SetLevelIndex(6);
    EXPECT_FALSE(MultiplierManager::IsMultiplierGageOpen(true));
    EXPECT_TRUE(MultiplierManager::IsMultiplierGageOpen(false));

    // Below the level-type open level there is no level-type factor at all.
    LevelHelper::SetLevelIndex(9);
    // Level 12 was already found earlier in this test, yet the answer is INT_MAX, so the check of
    // the player's level takes precedence over the kept result.
    EXPECT_EQ(MultiplierManager::GetFirstNonNormalLevelIndex(), kIntMax);
    EXPECT_FLOAT_EQ(MultiplierManager::GetLevelTypeMultiplier(LevelType::Hard), 1);
    LevelHelper::SetLevelIndex(10);
    // The factor depends on where the player stands, not just on the type passed in: Hard gives 1
    // at level 9 and 3 at level 10.
    EXPECT_FLOAT_EQ(MultiplierManager::GetLevelTypeMultiplier(LevelType::Hard), 3);
}

TEST_F(MultiplierManagerTest, FoundLevelIsKeptAndAFruitlessSearchOnlyUntilTheSceneUnloads) {
    config.Set(ConfigKey::LevelTypeMultiplierEnabled, "true");
    config.Set(ConfigKey::LevelTypeMultiplierOpenLevel, "1");
    LevelHelper::SetLevelIndex(3);
    // Replaces the fixture's list before the first query. Otherwise that query would find level 12
    // and keep it, and the fruitless search could not be tested.
    test::MultiplierTestConfig::SetLevelTypes(std::vector<LevelType>(20, LevelType::Normal));
    EXPECT_EQ(MultiplierManager::GetFirstNonNormalLevelIndex(), kIntMax);

    std::vector<LevelType> types(20, LevelType::Normal);
    types[4] = LevelType::Medium;
    test::MultiplierTestConfig::SetLevelTypes(types);
    EXPECT_EQ(MultiplierManager::GetFirstNonNormalLevelIndex(), kIntMax) << "not searched again within the scene";
    SceneHandler::TestSeam::RaiseSceneUnload(SceneType::Menu);
    EXPECT_EQ(MultiplierManager::GetFirstNonNormalLevelIndex(), 5);

    // A found level stays for the rest of the run.
    types[4] = LevelType::Normal;
    types[1] = LevelType::Hard;
    test::MultiplierTestConfig::SetLevelTypes(types);
    SceneHandler::TestSeam::RaiseSceneUnload(SceneType::Game);
    // Level 5 is Normal by now and level 2 is Hard, so a fresh search could not return 5. Only the
    // kept result can.
    EXPECT_EQ(MultiplierManager::GetFirstNonNormalLevelIndex(), 5);
}

TEST_F(MultiplierManagerTest, GrantedX2CountsOnlyOnceItLandsAndEachLandingReleasesItsOwnGrant) {
    config.Set(ConfigKey::X2Multiplier_OpenLevel, "8");
    LevelHelper::SetLevelIndex(9);
    std::vector<std::pair<bool, bool>> raised;
    // Records the two flags of each activation event in order, for the comparison at the end.
    auto handle = MultiplierManager::onX2MultiplierActivated().Subscribe(
        [&](bool afterAnim, bool toPlayButton) { raised.emplace_back(afterAnim, toPlayButton); });

    // A star-collection grant waits for its reward screen; the free claim's
    // landing must not release it.
    MultiplierManager::AddX2Multiplier(X2MultiplierSourceType::StarCollection, 600, "collection_event");
    MultiplierManager::AddX2Multiplier(X2MultiplierSourceType::Free, 300, "x2_button");
    EXPECT_FALSE(MultiplierManager::IsX2Active());
    EXPECT_FLOAT_EQ(MultiplierManager::GetTotalMultiplier(), 1);
    // Without the second argument the inventory counts delayed time as well, 600 + 300. With true
    // it counts only what has landed.
    EXPECT_EQ(InventoryHelper::GetInventoryItem(T::X2Multiplier), 900);

    // Releases the 300 seconds of the free claim and leaves the 600 of the star collection
    // waiting, although those were granted first.
    MultiplierManager::ReduceX2Delay(true);
    EXPECT_EQ(InventoryHelper::GetInventoryItem(T::X2Multiplier, true), 300);
    EXPECT_TRUE(MultiplierManager::IsX2Active());
    EXPECT_FLOAT_EQ(MultiplierManager::GetTotalMultiplier(), 2);
    // Stands in for the reward screen, which releases the star-collection grant through the
    // inventory.
    InventoryHelper::ReduceDelayed(T::X2Multiplier, 600);
    EXPECT_EQ(InventoryHelper::GetInventoryItem(T::X2Multiplier, true), 900);

    // One event for each of the two grants and one for the landing, whose true argument comes back
    // as the second flag. The direct inventory release adds no fourth event.
    const std::vector<std::pair<bool, bool>> expected{{false, false}, {false, false}, {true, true}};
    EXPECT_EQ(raised, expected);
}

TEST_F(MultiplierManagerTest, GrantsAreCountedAndReported) {
    MultiplierManager::AddX2Multiplier(X2MultiplierSourceType::Rewarded, 600, "x2_button");
    MultiplierManager::AddX2Multiplier(X2MultiplierSourceType::Free, 300, "x2_button");
    using P = MultiplierManager::PersistedTypes;
    // The counters move when x2 is granted, not when it lands: nothing has been released here and
    // they already stand at 2. Only the first grant was rewarded, so that counter stands at 1.
    EXPECT_EQ(PersistenceManager::Get(P::X2MultiplierActivationCount), 2);
    EXPECT_EQ(PersistenceManager::Get(P::X2MultiplierActivationCountWithRewarded), 1);
    EXPECT_EQ(PersistenceManager::Get(P::X2MultiplierActivationCountForLeague), 2);
    EXPECT_EQ(PersistenceManager::Get(P::X2MultiplierActivationCountForStarCollection), 2);
    MultiplierManager::ResetX2MultiplierCountForLeague();
    MultiplierManager::ResetX2MultiplierCountForStarCollection();
    EXPECT_EQ(PersistenceManager::Get(P::X2MultiplierActivationCountForLeague), 0);
    EXPECT_EQ(PersistenceManager::Get(P::X2MultiplierActivationCountForStarCollection), 0);

    const auto starts = analytics->Named("x2_multiplier_start");
    // The size is asserted before indexing, so a missing event ends the test instead of reading
    // past the end.
    ASSERT_EQ(starts.size(), 2u);
    const ParameterDictionary& free = starts[1].parameters;
    EXPECT_EQ(free.TryGet("multiplier_no")->ToString(), "2");
    EXPECT_EQ(free.TryGet("multiplier_duration")->ToString(), "300");
    EXPECT_EQ(free.TryGet("source")->ToString(), "collection_event");
    EXPECT_EQ(starts[0].parameters.TryGet("source")->ToString(), "rewarded_ad");
    // No tournament runs: the league entries say so.
    for (const char* key : {"league_score", "league_rank", "league_info", "league_multiplier_no"})
        EXPECT_EQ(free.TryGet(key)->ToString(), "-1") << key;
    // The value was fixed when the event was sent, so it is still 2 although the stored counter
    // has since been reset to 0.
    EXPECT_EQ(free.TryGet("collection_multiplier_no")->ToString(), "2");
    // The inventory reports each grant once.
    EXPECT_EQ(analytics->Named("inventory_gain").size(), 2u);
}

TEST_F(MultiplierManagerTest, SceneUnloadClearsX2TimeBelowItsOpenLevel) {
    config.Set(ConfigKey::X2Multiplier_OpenLevel, "8");
    LevelHelper::SetLevelIndex(9);
    LandX2(600);
    // Level 9 is at or above the opening at 8, so the unload keeps the 600 seconds. At level 5 the
    // same unload removes them.
    SceneHandler::TestSeam::RaiseSceneUnload(SceneType::Menu);
    EXPECT_EQ(InventoryHelper::GetInventoryItem(T::X2Multiplier), 600);
    LevelHelper::SetLevelIndex(5);
    SceneHandler::TestSeam::RaiseSceneUnload(SceneType::Menu);
    EXPECT_EQ(InventoryHelper::GetInventoryItem(T::X2Multiplier), 0);
}

TEST_F(MultiplierManagerTest, LevelStartCarriesTheTotal) {
    config.Set(ConfigKey::X2Multiplier_OpenLevel, "8");
    LevelHelper::SetLevelIndex(9);
    LandX2(300);
    ParameterDictionary start;
    // The dictionary is passed in empty and filled by the event's handlers, so the amount can be
    // read from it after the call.
    GameEventHubHelper::TriggerEvent(GameEventType::LevelStart, start, std::nullopt);
    const ParamValue* amount = start.TryGet("multiplier_amount");
    ASSERT_NE(amount, nullptr);
    // The amount must be stored as a float; another numeric type would make this typed lookup
    // return null.
    ASSERT_NE(amount->TryGet<float>(), nullptr);
    EXPECT_FLOAT_EQ(*amount->TryGet<float>(), 2);
}

TEST_F(MultiplierManagerTest, FreeX2ComesBackAtLocalMidnight) {
    EXPECT_TRUE(MultiplierManager::CanGiveFreeMultiplier());
    EXPECT_EQ(MultiplierManager::GetX2MultiplierTimerString(), "Free");
    MultiplierManager::OnFreeMultiplierGive();
    EXPECT_FALSE(MultiplierManager::CanGiveFreeMultiplier());
    EXPECT_EQ(MultiplierManager::GetX2MultiplierTimerString(), "10 Min");
    // A full day ahead lies past the next local midnight whatever the hour the test runs, so the
    // free claim is available again.
    engine::Clock::SetManualUtc(static_cast<int64_t>(engine::Clock::UtcNowSeconds()) + DateTimeUtils::DAY_SECONDS);
    EXPECT_TRUE(MultiplierManager::CanGiveFreeMultiplier());
}

}  // namespace
}  // namespace quorlin
