/*
 * Plays the multiplier features in the real menu scene, with the shipped configuration, and checks
 * what the player would see. A test stores its streak or x2 time first, then enters the menu at a
 * level, either after a win or not, and lets simulated time run. The menu flow moves through its
 * steps by itself until it ends or a screen holds it, and taps on scene objects carry it on.
 * Flying tokens link the parts: a factor leaves the bar, the path or the x2 button and counts on
 * the gauge once it has landed.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "game/Modules/Feature/Multiplier/MultiplierController.h"
#include "game/Modules/Feature/Multiplier/MultiplierGageVisual.h"
#include "game/Modules/Feature/Multiplier/MultiplierIntroScreen.h"
#include "game/Modules/Feature/Multiplier/MultiplierManager.h"
#include "game/Modules/Feature/Multiplier/MultiplierPopUp.h"
#include "game/Modules/Feature/Multiplier/X2MultiplierButton.h"
#include "game/Modules/Feature/WinStreakMultiplier/WinStreakMultiplierBadge.h"
#include "game/Modules/Feature/WinStreakMultiplier/WinStreakMultiplierBar.h"
#include "game/Modules/Feature/WinStreakMultiplier/WinStreakMultiplierManager.h"
#include "game/Modules/Utility/Config/ConfigCacheSystem.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "game/Modules/Utility/GameEventHub/GameEventHubHelper.h"
#include "game/Modules/Utility/Inventory/InventoryHelper.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/MenuFlow/MenuFlowManagerBase.h"
#include "game/Modules/Utility/SceneHandler/SceneHandler.h"
#include "game/Modules/Utility/SceneHandler/SceneLoadParametersKeys.h"
#include "tests/support/AppFixture.h"
#include "tests/support/DailyRewardClaimed.h"
#include "tests/support/MenuEntry.h"
#include "tests/support/ShippedStart.h"
#include "tests/support/TournamentLadder.h"

namespace quorlin {
namespace {
using T = InventoryItemType;

// The shipped start-up and configuration (level-type factor from 10, win
// streak from 12, x2 from 8 with its auto pop-up), in the menu.
class MultiplierMenuTest : public test::AppFixture {
protected:
    // The ladder and daily reward states are prepared before the start-up runs. The callback lets
    // the start helper advance frames through this fixture.
    void SetUp() override {
        AppFixture::SetUp();
        test::LadderStartedBefore();
        test::DailyRewardClaimedToday();
        analytics = test::StartWithShippedConfiguration([this] { TickFrames(1); });
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use the
        // recorder without checking it again.
        ASSERT_NE(analytics, nullptr);
    }

    // The level index is the next level to play. After a win, the level just won is therefore the
    // one below it.
    void EnterMenu(int levelIndex, bool afterWin) {
        test::EnterMenu(levelIndex, afterWin, [this] { TickFrames(1); });
    }
    // Runs the menu until its flow has ended (or a pop-up holds it).
    void RunFlow(double seconds = 6) { Tick(seconds); }

    // Searches the scene on each call instead of keeping a pointer, and returns null when the menu
    // has no gauge.
    static MultiplierGageVisual* Gauge() {
        engine::GameObject* gauge = engine::GameObject::Find("MultiplierGage");
        return gauge ? gauge->GetComponent<MultiplierGageVisual>() : nullptr;
    }
    // The pop-up object can exist while its screen is closed, so finding it is not enough; the
    // active flag decides.
    static MultiplierPopUp* OpenPopUp() {
        auto* popup = engine::GameObject::FindObjectOfType<MultiplierPopUp>();
        return popup && popup->isScreenActive ? popup : nullptr;
    }
    bool Tap(const char* path) {
        engine::GameObject* object = engine::GameObject::Find(path);
        return TapImage(object);
    }
    // Raises a LevelStart event and reads back the multiplier its handlers add. It returns -1 when
    // the amount is missing or is not a float, a value no real total has, so such a failure shows
    // up in the comparison.
    static float LevelStartMultiplier() {
        ParameterDictionary start;
        GameEventHubHelper::TriggerEvent(GameEventType::LevelStart, start, std::nullopt, std::nullopt, false);
        const ParamValue* amount = start.TryGet("multiplier_amount");
        return amount && amount->TryGet<float>() ? *amount->TryGet<float>() : -1;
    }

    std::shared_ptr<test::RecordingAnalyticsPlatform> analytics;
};

TEST_F(MultiplierMenuTest, WinsFlyTheirFactorsToTheGaugeWhichClimbsToTheTotal) {
    // Level 14 (Medium) next, a streak of 2 (won 12 and 13): the bar fills
    // a stage and its badge flies x1.2 to the gauge, the path's token flies
    // the level's x2.
    WinStreakMultiplierManager::SetWinStreakSR(2);
    EnterMenu(14, true);
    auto* bar = WinStreakMultiplierBar::Current();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->StartStreak(), 1);
    EXPECT_EQ(bar->EndStreak(), 2);
    ASSERT_NE(Gauge(), nullptr);
    TickFrames(2);
    // Checked after two frames only, while the tokens are still on their way. A longer wait would
    // show a gauge that has already climbed.
    EXPECT_EQ(Gauge()->ShownText(), "x1") << "the gauge starts at x1";
    RunFlow();
    EXPECT_FALSE(MenuFlowManagerBase::IsFlowInProgress());
    // 1.2 for the streak times 2 for the Medium level.
    EXPECT_FLOAT_EQ(MultiplierManager::GetTotalMultiplier(), 2.4f);
    EXPECT_EQ(MultiplierManager::GetCollectibleCount(), 0) << "every token has landed";
    EXPECT_EQ(Gauge()->ShownText(), "x2.4");
    EXPECT_NEAR(Gauge()->NeedleAngle(), MultiplierGageVisual::GetGateTargetRotation(2.4f), 0.5f);
    auto* badge = engine::GameObject::FindObjectOfType<WinStreakMultiplierBadge>();
    ASSERT_NE(badge, nullptr);
    // The badge shows the streak's factor alone, while the gauge shows the total of 2.4.
    EXPECT_EQ(badge->ShownText(), "x1.2");
}

TEST_F(MultiplierMenuTest, StreakBarStartsOneStageBelowAfterAWin) {
    struct Case {
        const char* name;
        int count, level;
        bool afterWin;
        int start, end;
        bool badge, barAfterWin;
    };
    // After a win the bar starts at the count less one, and both ends stop at stage 7: a count of
    // 9 gives 8 and 9, both cut to 7. A count of 0 cannot start lower, so the bar does not treat
    // the entry as one after a win, even though it was.
    const Case cases[] = {
        {"past the last stage nothing fills", 9, 21, true, 7, 7, true, true},
        {"the first counted win fills from stage 0", 1, 13, true, 0, 1, true, true},
        {"no streak: no badge, nothing to fill", 0, 13, true, 0, 0, false, false},
        {"not after a win the bar stands", 3, 13, false, 3, 3, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WinStreakMultiplierManager::SetWinStreakSR(c.count);
        EnterMenu(c.level, c.afterWin);
        // Fetched again in each case, since the menu has just been entered anew.
        WinStreakMultiplierBar* bar = WinStreakMultiplierBar::Current();
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->StartStreak(), c.start);
        EXPECT_EQ(bar->EndStreak(), c.end);
        EXPECT_EQ(bar->IsAfterWin(), c.barAfterWin);
        auto* badge = bar->GetTransform()->Find("Badge");
        ASSERT_NE(badge, nullptr);
        EXPECT_EQ(badge->GetGameObject()->ActiveSelf(), c.badge);
        // Lets the flow finish before the next case enters the menu, so no animation carries over.
        RunFlow();
        EXPECT_FALSE(MenuFlowManagerBase::IsFlowInProgress());
        // Stage texts: "x" and each stage's factor.
        auto* stage = bar->GetTransform()->Find("Stages/6");
        ASSERT_NE(stage, nullptr);
        EXPECT_EQ(stage->GetGameObject()->GetComponent<engine::Text>()->GetText(), "x2");
    }
}

TEST_F(MultiplierMenuTest, WithoutAWinEveryFactorIsThereAtOnce) {
    WinStreakMultiplierManager::SetWinStreakSR(9);
    // Written straight into the inventory, so the time counts without a landing. 200 seconds also
    // outlast the six that the flow is given.
    InventoryHelper::SetInventoryItem(T::X2Multiplier, 200);
    EnterMenu(13, false);
    RunFlow();
    EXPECT_FALSE(MenuFlowManagerBase::IsFlowInProgress());
    // The streak's 3 times 2 for x2; level 13 is Normal and adds nothing.
    EXPECT_FLOAT_EQ(MultiplierManager::GetTotalMultiplier(), 6);
    ASSERT_NE(Gauge(), nullptr);
    EXPECT_EQ(Gauge()->ShownText(), "x6");
    EXPECT_EQ(WinStreakMultiplierBar::Current()->StartStreak(), 7) << "past the last stage nothing fills";
}

TEST_F(MultiplierMenuTest, FreeClaimOfTheAutoPopUpLandsAndDoublesTheNextLevelsMultiplier) {
    // Level 11 after a win: the x2 pop-up of the levels' rhythm opens.
    EnterMenu(11, true);
    // A shorter run than usual, long enough for the pop-up to open. It then holds the flow until
    // it is tapped.
    RunFlow(3);
    MultiplierPopUp* popup = OpenPopUp();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(MenuFlowManagerBase::IsFlowInProgress()) << "the pop-up holds the flow";
    EXPECT_TRUE(popup->IsGivingFree());
    // Level 11 is Normal, the streak opens only at 12 and no x2 has been claimed, so the total is
    // still 1.
    EXPECT_FLOAT_EQ(LevelStartMultiplier(), 1);
    ASSERT_TRUE(Tap("ScreenCanvas/MultiplierPopUp/Popup/FreeButton"));
    EXPECT_FALSE(MultiplierManager::IsX2Active()) << "counted only once it lands";
    RunFlow();
    EXPECT_TRUE(MultiplierManager::IsX2Active());
    // The free five minutes, less what has run down since the landing.
    EXPECT_GT(InventoryHelper::GetInventoryItem(T::X2Multiplier, true), 290);
    EXPECT_LE(InventoryHelper::GetInventoryItem(T::X2Multiplier, true), 300);
    EXPECT_EQ(OpenPopUp(), nullptr);
    EXPECT_FALSE(MenuFlowManagerBase::IsFlowInProgress());
    EXPECT_FLOAT_EQ(LevelStartMultiplier(), 2);
    ASSERT_EQ(analytics->Named("x2_multiplier_free_claimed").size(), 1u);

    // A second claim the same day is paid by an advertisement.
    ASSERT_TRUE(Tap("MainCanvas/X2MultiplierButton"));
    TickFrames(2);
    popup = OpenPopUp();
    ASSERT_NE(popup, nullptr);
    // The first claim used up the free x2 of the day, so the same pop-up now offers the paid
    // button.
    EXPECT_FALSE(popup->IsGivingFree());
    ASSERT_TRUE(Tap("ScreenCanvas/MultiplierPopUp/Popup/NonFreeButton"));
    Tick(3);
    bool requested = false;
    // Looks through the parameter values of each recorded event, so the check does not depend on
    // the name of the event that carries the placement.
    for (const auto& e : analytics->events)
        for (const auto& [key, value] : e.parameters)
            if (value.ToString() == "x2_multiplier") requested = true;
    EXPECT_TRUE(requested) << "the rewarded placement x2_multiplier was asked for";
}

TEST_F(MultiplierMenuTest, TheWinThatOpensX2IntroducesItsButtonThenItsPopUp) {
    // X2 opens at level 8, so winning level 7 is what brings the introduction.
    EnterMenu(8, true);
    RunFlow(2);
    auto* intro = engine::GameObject::FindObjectOfType<MultiplierIntroScreen>();
    ASSERT_NE(intro, nullptr);
    ASSERT_TRUE(intro->isScreenActive);
    auto* button = engine::GameObject::FindObjectOfType<X2MultiplierButton>();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->IsIntro()) << "the button waits for the introduction's icon";
    // The introduction holds the flow. Closing it sends the icon to the button, and only
    // afterwards does the pop-up open.
    ASSERT_TRUE(Tap("ScreenCanvas/MultiplierIntroScreen/ContinueButton"));
    RunFlow(3);
    EXPECT_FALSE(button->IsIntro());
    EXPECT_EQ(button->LastAnimation(), "X2CollectibleEnable");
    MultiplierPopUp* popup = OpenPopUp();
    ASSERT_NE(popup, nullptr) << "the pop-up follows the introduction";
    EXPECT_TRUE(MenuFlowManagerBase::IsFlowInProgress());
    // The flow ends only after this claim, since the pop-up holds it just as the introduction did.
    ASSERT_TRUE(Tap("ScreenCanvas/MultiplierPopUp/Popup/FreeButton"));
    RunFlow();
    EXPECT_TRUE(MultiplierManager::IsX2Active());
    EXPECT_FALSE(MenuFlowManagerBase::IsFlowInProgress());
}

TEST_F(MultiplierMenuTest, TheX2ButtonsTokenFliesToTheGaugeAndLandsWhereItLeft) {
    EnterMenu(13, false);
    RunFlow();
    ASSERT_NE(Gauge(), nullptr);
    // Taken after the flow has ended, when the gauge is at rest and no token is still changing its
    // text.
    const std::string before = Gauge()->ShownText();
    auto* button = engine::GameObject::FindObjectOfType<X2MultiplierButton>();
    ASSERT_NE(button, nullptr);
    // Starts the flight without granting any x2 time, so the total must be the same before and
    // after.
    button->TakeX2Multiplier();
    ASSERT_EQ(MultiplierManager::GetCollectibleCount(), 1);
    bool landed = false;
    // Registers a callback for the landing and returns true because a token is in flight. It has
    // to be called before time advances, or the token could already be gone.
    ASSERT_TRUE(MultiplierManager::CollectibleExists([&] { landed = true; }));
    Tick(2);
    EXPECT_TRUE(landed);
    EXPECT_EQ(MultiplierManager::GetCollectibleCount(), 0);
    EXPECT_EQ(Gauge()->ShownText(), before) << "the factor that left comes back on landing";
}

}  // namespace
}  // namespace quorlin
