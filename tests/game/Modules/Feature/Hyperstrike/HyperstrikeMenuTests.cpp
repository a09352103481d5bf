/*
 * Drives the real program from start-up into the menu and checks what a player would see of the
 * Hyper Strike streak: the menu button, the lights on the play button, three screens and the menu
 * flow that opens some of them. Each test stores a streak or picks a level, enters the menu, then
 * steps frames by hand until a condition holds. The order matters, because the button shows its
 * state from before the win first and moves on while the flow runs. Screens are worked through
 * their real buttons, so closing one also lets the waiting flow go on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "game/Modules/Feature/Hyperstrike/HyperstrikeActivationScreen.h"
#include "game/Modules/Feature/Hyperstrike/HyperstrikeButton.h"
#include "game/Modules/Feature/Hyperstrike/HyperstrikeFlowItem.h"
#include "game/Modules/Feature/Hyperstrike/HyperstrikeHelper.h"
#include "game/Modules/Feature/Hyperstrike/HyperstrikeScreen.h"
#include "game/Modules/Feature/Hyperstrike/HyperstrikeTooltipScreen.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/MenuFlow/MenuFlowManagerBase.h"
#include "game/Modules/Utility/SceneHandler/SceneHandler.h"
#include "game/Modules/Utility/SceneHandler/SceneLoadParametersKeys.h"
#include "tests/game/Modules/Feature/MultiplierTestConfig.h"
#include "tests/support/AppFixture.h"
#include "tests/support/DailyRewardClaimed.h"
#include "tests/support/MenuEntry.h"
#include "tests/support/ScreenProbe.h"
#include "tests/support/ShippedStart.h"
#include "tests/support/TournamentLadder.h"

namespace quorlin {
namespace {
using H = HyperstrikeHelper;

// The shipped start-up with Hyper Strike switched on (from level 20, a
// target of 5), in the menu.
class HyperstrikeMenuTest : public test::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // Ladder and daily reward state is prepared before the program starts, so that the
        // start-up already finds it in place.
        test::LadderStartedBefore();
        test::DailyRewardClaimedToday();
        analytics = test::StartWithShippedConfiguration([this] { TickFrames(1); });
        // A fatal failure here leaves SetUp, and gtest then skips the test body, so no test runs
        // on a half-started program.
        ASSERT_NE(analytics, nullptr);
        config.Install();
        config.Set(ConfigKey::HyperstrikeEnabled, "true");
    }

    // The frame stepper is passed in because the support function has no access to the fixture's
    // protected TickFrames.
    void EnterMenu(int levelIndex, bool afterWin) {
        test::EnterMenu(levelIndex, afterWin, [this] { TickFrames(1); });
    }
    // Steps frames until `done` holds, for at most `seconds`.
    template <class F>
    bool TickUntil(F done, double seconds = 10) {
        // Ten seconds give at most 600 steps of 1/60. The condition is tested before a step, so
        // one that already holds costs no frame. It is evaluated once more for the result, so it
        // should have no side effects.
        for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) Tick(1.0 / 60);
        return done();
    }

    static HyperstrikeButton* Button() { return engine::GameObject::FindObjectOfType<HyperstrikeButton>(); }
    // A missing button or label gives a text no expectation matches, so a test fails with a
    // readable message and can be polled through TickUntil without a null access.
    static std::string ButtonText() {
        HyperstrikeButton* b = Button();
        engine::Transform* t = b ? b->GetTransform()->Find("BottomInfo/ProgressText") : nullptr;
        return t ? t->GetComponent<engine::Text>()->GetText() : "(no button)";
    }
    // Needs a button with a progress bar in the scene, so call it after Button() has been checked.
    static float ButtonFill() {
        engine::Transform* t = Button()->GetTransform()->Find("BottomInfo/ProgressBar");
        return t->GetComponent<engine::Image>()->GetFillAmount();
    }
    // Whether every object under `path` of `owner` is shown.
    static bool AllShown(engine::Transform* owner, const char* path) {
        // A null owner, an unknown path and an empty parent all count as not shown, so true proves
        // that at least one effect exists. Only direct children are looked at.
        engine::Transform* parent = owner ? owner->Find(path) : nullptr;
        if (!parent || parent->ChildCount() == 0) return false;
        for (size_t i = 0; i < parent->ChildCount(); ++i)
            if (!parent->GetChild(i)->GetGameObject()->ActiveSelf()) return false;
        return true;
    }
    static engine::Transform* PlayButtonLights() {
        engine::GameObject* o = engine::GameObject::Find("PlayButtonHyperstrikeExtension");
        return o ? o->GetTransform() : nullptr;
    }

    test::MultiplierTestConfig config;
    std::shared_ptr<test::RecordingAnalyticsPlatform> analytics;
};

TEST_F(HyperstrikeMenuTest, TheWinThatReachesTheTargetFillsTheButtonOpensTheActivationAndLightsThePlayButton) {
    // The stored streak already includes the win just played. The button therefore opens one
    // lower, at 4/5 with a fill of 0.8, and reaches 5/5 only through the animation.
    H::SetHyperstrikeCurrentStreakSR(5);
    EnterMenu(25, true);
    ASSERT_NE(Button(), nullptr);
    EXPECT_EQ(ButtonText(), "4/5") << "the state before the win";
    EXPECT_FLOAT_EQ(ButtonFill(), 0.8f);
    TickFrames(1);
    EXPECT_FALSE(AllShown(PlayButtonLights(), "Effects")) << "lit when the activation screen closes";

    ASSERT_TRUE(TickUntil([] { return test::IsScreenOpen(ScreenType::HyperstrikeActivationScreen); }));
    EXPECT_EQ(ButtonText(), "5/5");
    EXPECT_FLOAT_EQ(ButtonFill(), 1.0f);
    // The flow step stays open as long as the screen does; the menu must not go on to its next
    // step yet.
    EXPECT_TRUE(MenuFlowManagerBase::IsFlowInProgress());
    auto* screen = test::OpenScreen<HyperstrikeActivationScreen>();
    ASSERT_NE(screen, nullptr);
    test::PressButton(test::PartOf(*screen, "ContinueButton"));
    EXPECT_FALSE(test::IsScreenOpen(ScreenType::HyperstrikeActivationScreen)) << "hidden at once";
    EXPECT_TRUE(MenuFlowManagerBase::IsFlowInProgress()) << "the emblem is still flying";
    ASSERT_TRUE(TickUntil([] { return !MenuFlowManagerBase::IsFlowInProgress(); }));
    EXPECT_EQ(ButtonText(), "Active");
    EXPECT_TRUE(AllShown(Button()->GetTransform(), "ActiveParticles"));
    EXPECT_TRUE(AllShown(PlayButtonLights(), "Effects"));
    EXPECT_TRUE(AllShown(PlayButtonLights(), "ActivationEffects"));
}

TEST_F(HyperstrikeMenuTest, AWinWhileActiveShowsActiveWithoutAProgressAnimation) {
    // With 7 against a target of 5, the streak before this win was 6 and active too, so there is
    // no progress left to animate.
    H::SetHyperstrikeCurrentStreakSR(7);
    EnterMenu(25, true);
    TickFrames(1);
    ASSERT_NE(Button(), nullptr);
    EXPECT_EQ(ButtonText(), "Active");
    EXPECT_TRUE(AllShown(Button()->GetTransform(), "ActiveParticles"));
    EXPECT_TRUE(AllShown(PlayButtonLights(), "Effects"));
    ASSERT_TRUE(TickUntil([] { return !MenuFlowManagerBase::IsFlowInProgress(); }));
    EXPECT_NE(Button()->GetComponent<engine::Animator>()->GetCurrentStateName(),
              HyperstrikeButton::ProgressAnimationState);
    EXPECT_FALSE(test::IsScreenOpen(ScreenType::HyperstrikeActivationScreen));
}

TEST_F(HyperstrikeMenuTest, ACountedWinBelowTheTargetAnimatesWithoutHoldingTheFlow) {
    // One win below: the button starts at 1/5 and ends at 2/5, a fill of 0.4.
    H::SetHyperstrikeCurrentStreakSR(2);
    EnterMenu(25, true);
    EXPECT_EQ(ButtonText(), "1/5");
    ASSERT_TRUE(TickUntil([] { return ButtonText() == "2/5"; }));
    EXPECT_FLOAT_EQ(ButtonFill(), 0.4f);
    ASSERT_TRUE(TickUntil([] { return !MenuFlowManagerBase::IsFlowInProgress(); }));
    EXPECT_FALSE(test::IsScreenOpen(ScreenType::HyperstrikeActivationScreen));
    EXPECT_FALSE(AllShown(PlayButtonLights(), "Effects"));
}

TEST_F(HyperstrikeMenuTest, WithoutAButtonTheActivatingStepGoesOnAfterTheAnimationsTime) {
    H::SetHyperstrikeCurrentStreakSR(5);
    EnterMenu(25, false);
    // The menu's own flow has to run out first, so that the step processed by hand below is the
    // only one at work.
    ASSERT_TRUE(TickUntil([] { return !MenuFlowManagerBase::IsFlowInProgress(); }));
    engine::GameObject::DestroyImmediate(Button()->GetGameObject());
    int completions = 0, closings = 0;
    auto closed = H::OnActivationScreenClosed().Subscribe([&] { ++closings; });
    auto step = std::make_shared<HyperstrikeFlowItem>(true);
    step->Process([&] { ++completions; });
    // The two ticks straddle the waiting time: 0.1 seconds before it nothing is open, 0.1 seconds
    // after it the screen is.
    Tick(HyperstrikeFlowItem::kAnimationTimeWithoutButton - 0.1);
    EXPECT_FALSE(test::IsScreenOpen(ScreenType::HyperstrikeActivationScreen));
    Tick(0.2);
    auto* screen = test::OpenScreen<HyperstrikeActivationScreen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(completions, 0);
    test::PressButton(test::PartOf(*screen, "ContinueButton"));
    ASSERT_TRUE(TickUntil([&] { return completions > 0; }));
    // Two more seconds give a second completion or closing the chance to show up in the counts.
    Tick(2);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(closings, 1);
}

TEST_F(HyperstrikeMenuTest, TheFirstOpenVisitOffersTheInformationScreenWithItsTooltip) {
    // Level 20 is the open level itself, so this also checks that the bound is inclusive. No
    // streak is stored, hence 0/5 on the button.
    EnterMenu(20, false);
    ASSERT_TRUE(TickUntil([] { return test::IsScreenOpen(ScreenType::HyperstrikeScreen); }));
    auto* screen = test::OpenScreen<HyperstrikeScreen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(test::PartOf(*screen, "InfoText")->GetComponent<engine::Text>()->GetText(),
              "Beat 5 levels to activate the Hyper Strike!");
    EXPECT_FALSE(test::PartOf(*screen, "LockPanel")->ActiveSelf());
    EXPECT_TRUE(test::PartOf(*screen, "ActivationInfo")->ActiveSelf());
    int dividers = 0;
    engine::Transform* all = screen->GetTransform()->Find("ProgressBarDividers");
    // Only active dividers count: a bar of five parts needs four lines between them.
    for (size_t i = 0; i < all->ChildCount(); ++i) dividers += all->GetChild(i)->GetGameObject()->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(dividers, 4) << "five parts";
    EXPECT_EQ(ButtonText(), "0/5");

    test::PressButton(test::PartOf(*screen, "TooltipButton"));
    TickFrames(1);
    auto* tooltip = test::OpenScreen<HyperstrikeTooltipScreen>();
    ASSERT_NE(tooltip, nullptr);
    EXPECT_EQ(test::PartOf(*tooltip, "Bubble/LevelCountText")->GetComponent<engine::Text>()->GetText(),
              "Beat 5 levels\nin total");
    test::PressButton(test::PartOf(*tooltip, "FullscreenButton"));
    TickFrames(1);
    EXPECT_FALSE(test::IsScreenOpen(ScreenType::HyperstrikeTooltipScreen));

    // Closing the tooltip must not finish the flow step; that belongs to the information screen
    // beneath it.
    EXPECT_TRUE(MenuFlowManagerBase::IsFlowInProgress());
    test::PressButton(test::PartOf(*screen, "ContinueButton"));
    ASSERT_TRUE(TickUntil([] { return !MenuFlowManagerBase::IsFlowInProgress(); }));
    EXPECT_FALSE(test::IsScreenOpen(ScreenType::HyperstrikeScreen));
    // The button opens it again, without a step to complete.
    test::PressButton(Button()->GetGameObject());
    TickFrames(1);
    EXPECT_TRUE(test::IsScreenOpen(ScreenType::HyperstrikeScreen));
}

TEST_F(HyperstrikeMenuTest, BelowTheOpenLevelTheButtonShowsTheLockAndSwitchedOffThereIsNone) {
    EnterMenu(15, false);
    ASSERT_NE(Button(), nullptr);
    EXPECT_FALSE(Button()->GetTransform()->Find("BottomInfo")->GetGameObject()->ActiveSelf());
    ASSERT_TRUE(TickUntil([] { return !MenuFlowManagerBase::IsFlowInProgress(); }));
    EXPECT_FALSE(test::IsScreenOpen(ScreenType::HyperstrikeScreen));
    // The locked button still reacts, but the screen it opens shows the lock panel with the
    // required level.
    test::PressButton(Button()->GetGameObject());
    TickFrames(1);
    auto* screen = test::OpenScreen<HyperstrikeScreen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(test::PartOf(*screen, "LockPanel")->ActiveSelf());
    EXPECT_EQ(test::PartOf(*screen, "LockPanel/Text")->GetComponent<engine::Text>()->GetText(),
              "Hyper Strike will unlock at Level 20!");
    test::PressButton(test::PartOf(*screen, "LockPanel/BackButton"));
    EXPECT_FALSE(test::IsScreenOpen(ScreenType::HyperstrikeScreen));

    config.Set(ConfigKey::HyperstrikeEnabled, "false");
    // Level 25 is above the open level, so the switch alone explains the missing button. The new
    // value is seen on entering the menu again.
    EnterMenu(25, false);
    TickFrames(2);
    EXPECT_EQ(Button(), nullptr);
}

}  // namespace
}  // namespace quorlin
