/*
 * Checks how a run of won levels is counted, turned into a multiplier, given up and warned about.
 * The tests drive the manager from outside: wins and failures go in as game events, scene changes
 * through a test seam, and the answer is read back from the manager's static methods. Streak,
 * level index and configuration are shared state, so a test sets those its expectation rests on
 * before it raises the event. The fixture switches the feature on with open level 12, the number
 * behind the levels used below.
 */
#include <gtest/gtest.h>

#include "game/Modules/Analytics/SegmentationHelper.h"
#include "game/Modules/Feature/WinStreakMultiplier/WinStreakMultiplierManager.h"
#include "game/Modules/Monetization/EndGameOffer/FailWarningHelper.h"
#include "game/Modules/Utility/GameEventHub/GameEventHubHelper.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/SceneHandler/SceneHandler.h"
#include "tests/game/Modules/Feature/MultiplierTestConfig.h"
#include "tests/support/AppFixture.h"

namespace quorlin {
namespace {
using W = WinStreakMultiplierManager;

class WinStreakMultiplierTest : public test::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        W::Init();
        config.Install();
        config.Set(ConfigKey::WinStreakMultiplierEnabled, "true");
        config.Set(ConfigKey::WinStreakMultiplierOpenLevel, "12");
    }
    // A won level as the level controller reports it: its index, then the
    // level system moves the index on.
    static void Win(int level, const char* completeType = nullptr) {
        LevelHelper::SetLevelIndex(level);
        ParameterDictionary p{{"level_index", level}};
        if (completeType) p.Set("complete_type", completeType);
        GameEventHubHelper::TriggerEvent(GameEventType::LevelSuccess, p, std::nullopt);
        LevelHelper::SetLevelIndex(level + 1);
    }
    static void Trigger(GameEventType type) {
        ParameterDictionary p;
        GameEventHubHelper::TriggerEvent(type, p, std::nullopt);
    }
    test::MultiplierTestConfig config;
};

TEST_F(WinStreakMultiplierTest, FactorFollowsTheCountAndStopsAtSeven) {
    // Indexed by the count: a tenth more for each win up to 1.5 at five, then 2 at six and 3 at
    // seven. Counts 8 and 9 repeat 3, which also shows that a count past the table is accepted.
    const float expected[] = {1, 1.1f, 1.2f, 1.3f, 1.4f, 1.5f, 2, 3, 3, 3};
    for (int count = 0; count < 10; ++count) EXPECT_FLOAT_EQ(W::GetMultiplierAmount(count), expected[count]) << count;
}

TEST_F(WinStreakMultiplierTest, WinsCountFromTheOpenLevelUnlessSkipped) {
    Win(10);
    EXPECT_EQ(W::GetWinStreak(), 0);
    EXPECT_NE(SegmentationHelper::WinStreakSegment(), PlayerSegment::WinStreak);
    // The win just before the open level enters the segment, and counts not.
    Win(11);
    EXPECT_EQ(W::GetWinStreak(), 0);
    EXPECT_EQ(SegmentationHelper::WinStreakSegment(), PlayerSegment::WinStreak);
    Win(12);
    Win(13);
    EXPECT_EQ(W::GetWinStreak(), 2);
    Win(14, "skip");
    EXPECT_EQ(W::GetWinStreak(), 2);
    // Levels 12 and 13 counted and the skipped 14 neither added nor reset, so the factor is the
    // one for a count of 2.
    EXPECT_FLOAT_EQ(W::GetCurrentMultiplierAmount(), 1.2f);
}

TEST_F(WinStreakMultiplierTest, GivingUpResetsAndAFailedOrContinuedLevelKeeps) {
    struct Case {
        const char* name;
        GameEventType event;
        int expected;
    };
    const Case cases[] = {
        {"end-game offer rejected", GameEventType::EndGameOfferRejected, 0},
        {"retry", GameEventType::LevelRetry, 0},
        {"quit", GameEventType::Quit, 0},
        {"failed level alone", GameEventType::LevelFail, 3},
        {"end-game offer used", GameEventType::EndGameOfferUsed, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set again for each case, because a case that resets leaves 0 behind and the keeping
        // cases need a streak to keep.
        W::SetWinStreakSR(3);
        LevelHelper::SetLevelIndex(15);
        Trigger(c.event);
        EXPECT_EQ(W::GetWinStreak(), c.expected);
    }
}

TEST_F(WinStreakMultiplierTest, KilledRunsAndSwitchedOffFeatureReset) {
    W::SetWinStreakSR(4);
    LevelHelper::SetLevelIndex(15);
    W::OnGameOpenAfterInGameKill(GameType::SurvivorMode);
    EXPECT_EQ(W::GetWinStreak(), 4) << "a survivor level keeps the streak";
    W::OnGameOpenAfterInGameKill(GameType::Normal);
    EXPECT_EQ(W::GetWinStreak(), 0);

    // Switched off, a retry keeps the count; the next scene change drops it.
    W::SetWinStreakSR(4);
    config.Set(ConfigKey::WinStreakMultiplierEnabled, "false");
    Trigger(GameEventType::LevelRetry);
    EXPECT_EQ(W::GetWinStreak(), 4);
    // The count of 4 is still held here, so it is the switch alone that silences the warning.
    EXPECT_FALSE(W::IsWarningExist());
    SceneHandler::TestSeam::RaiseSceneUnload(SceneType::Game);
    EXPECT_EQ(W::GetWinStreak(), 0);

    // The first switch of a run leaves no scene: a streak of the last run
    // stays, even while the configuration is not read yet.
    W::SetWinStreakSR(4);
    // The feature is still off at this point. Leaving the Game scene in that state dropped the
    // streak above, so only the scene type None explains why it survives here.
    SceneHandler::TestSeam::RaiseSceneUnload(SceneType::None);
    EXPECT_EQ(W::GetWinStreak(), 4);

    // On again, below the open level (a debug level change): dropped too.
    config.Set(ConfigKey::WinStreakMultiplierEnabled, "true");
    W::SetWinStreakSR(2);
    // The index is still 15, above the open level, so this change keeps the 2. With the index at
    // 11 the same change drops it.
    SceneHandler::TestSeam::RaiseSceneUnload(SceneType::Menu);
    EXPECT_EQ(W::GetWinStreak(), 2);
    LevelHelper::SetLevelIndex(11);
    SceneHandler::TestSeam::RaiseSceneUnload(SceneType::Menu);
    EXPECT_EQ(W::GetWinStreak(), 0);
}

TEST_F(WinStreakMultiplierTest, WarnsOnFailAndQuitWhileAStreakIsHeld) {
    // Returns a pointer into the list, or null when no entry has the type. The list must therefore
    // outlive the loop below that uses the pointer.
    const auto find = [](const std::vector<FailWarningHelper::WarningEntry>& list) {
        for (const auto& e : list)
            if (e.type == "WinStreakMultiplier") return &e;
        return static_cast<const FailWarningHelper::WarningEntry*>(nullptr);
    };
    for (const auto* entry :
         {find(FailWarningHelper::FailWarningChecks()), find(FailWarningHelper::QuitWarningChecks())}) {
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->name, "Win Streak Multiplier");
        EXPECT_EQ(entry->priority, 10);
        LevelHelper::SetLevelIndex(15);
        // Level 15 is past the open level, so the streak decides: 0 gives no warning, and a single
        // win is enough for one.
        W::SetWinStreakSR(0);
        EXPECT_FALSE(entry->checkFunc());
        W::SetWinStreakSR(1);
        EXPECT_TRUE(entry->checkFunc());
    }
    // The loop leaves a streak of 1 at level 15, which is what puts the feature's name into the
    // text.
    EXPECT_NE(FailWarningHelper::GetQuitWarningString().find("Win Streak Multiplier"), std::string::npos);
}

}  // namespace
}  // namespace quorlin
