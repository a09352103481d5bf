/*
 * Drives the static HyperChargeHelper through the events, scene changes and menu loads that move
 * it in play, then reads the win count, the active state and what the button, the Play button and
 * the screens show. The charge is full at 12 counted wins and is reset by a loss, a kill inside a
 * level or the feature being switched off. The helper takes its settings at a scene change, so a
 * test that changes the level, enabled or openLevel calls SceneChangeAt before it expects an
 * effect. The last two tests leave the charge aside and time the lightning with small fixed steps.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Slider.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "game/Modules/Feature/HyperCharge/DirectionalLightning.h"
#include "game/Modules/Feature/HyperCharge/HyperChargeActivationScreen.h"
#include "game/Modules/Feature/HyperCharge/HyperChargeButton.h"
#include "game/Modules/Feature/HyperCharge/HyperChargeFlowItem.h"
#include "game/Modules/Feature/HyperCharge/HyperChargeHelper.h"
#include "game/Modules/Feature/HyperCharge/HyperChargeInGameScreen.h"
#include "game/Modules/Feature/HyperCharge/HyperChargeProgressVisual.h"
#include "game/Modules/Feature/HyperCharge/HyperChargeScreen.h"
#include "game/Modules/Feature/HyperCharge/PlayButtonHyperChargeExtension.h"
#include "game/Modules/Monetization/EndGameOffer/FailWarningHelper.h"
#include "game/Modules/UI/ScreenManager.h"
#include "game/Modules/Utility/Config/ConfigCacheSystem.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "game/Modules/Utility/GameEventHub/GameEventHubHelper.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/MenuFlow/MenuFlowManagerBase.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"
#include "game/Modules/Utility/SceneHandler/SceneHandler.h"
#include "game/Modules/Utility/SceneHandler/SceneLoadParametersKeys.h"
#include "tests/support/AppFixture.h"
#include "tests/support/DailyRewardClaimed.h"
#include "tests/support/ScreenProbe.h"
#include "tests/support/ShippedStart.h"
#include "tests/support/TournamentLadder.h"

namespace quorlin {
namespace {
using H = HyperChargeHelper;

// The shipped start-up with hypercharge switched on (open level 10 unless a
// test says otherwise).
class HyperChargeTest : public test::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        test::LadderStartedBefore();
        test::DailyRewardClaimedToday();
        analytics = test::StartWithShippedConfiguration([this] { TickFrames(1); });
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can rely on a
        // started program.
        ASSERT_NE(analytics, nullptr);
        // The lambda reads enabled and openLevel through the fixture at each call, so a test can
        // change them later. The answers pass through ConfigCacheSystem, which is why the cache is
        // cleared here and again in SceneChangeAt. For other keys this provider gives no answer.
        ConfigSystem::AddConfigValueProvider([this](ConfigKey key) -> std::optional<std::string> {
            if (key == ConfigKey::HyperchargeEnabled) return enabled ? "true" : "false";
            if (key == ConfigKey::HyperchargeOpenLevel) return std::to_string(openLevel);
            return std::nullopt;
        });
        ConfigCacheSystem::Clear();
    }

    // A scene change at this level index: hypercharge reads its configuration.
    void SceneChangeAt(int levelIndex) {
        // The index is set and the cache cleared first, because the unload is the moment the
        // helper works out whether it is open. Only the unload event is raised and no scene is
        // loaded, so a test can step through many levels without running frames; EnterMenu does
        // the real load.
        LevelHelper::SetLevelIndex(levelIndex);
        ConfigCacheSystem::Clear();
        SceneHandler::TestSeam::RaiseSceneUnload(SceneType::Game);
    }
    // The level controller's success of `level`, then the scene change to the next.
    void Win(int level) {
        // The success is raised under the settings of the previous scene change, and those decide
        // whether the win counts. With open level 10, Win(9) adds nothing, but its closing scene
        // change at 10 opens the feature, so a following Win(10) counts.
        LevelHelper::SetLevelIndex(level);
        ParameterDictionary parameters{{LevelHelper::LevelIndexKey, level}};
        GameEventHubHelper::TriggerEvent(GameEventType::LevelSuccess, parameters, std::nullopt, std::nullopt, false);
        SceneChangeAt(level + 1);
    }
    static void Lose(GameEventType type) {
        GameEventHubHelper::TriggerEvent(type, nullptr, std::nullopt, std::nullopt, false);
    }

    // Loads the real menu, which holds the button and runs the flow. AfterWin is set before
    // LoadScene because it is a parameter of that load. Nothing here clears the configuration
    // cache, so a changed setting needs SceneChangeAt first.
    void EnterMenu(int levelIndex, bool afterWin) {
        LevelHelper::SetLevelIndex(levelIndex);
        SceneHandler::SetSceneLoadParameter(SceneLoadParametersKeys::AfterWin, afterWin);
        SceneHandler::LoadScene(SceneType::Menu, "test", false);
        // Both conditions are needed: when the menu is loaded from the menu, the current scene can
        // read Menu while the load is still running. The limit of 900 frames turns a load that
        // hangs into a failed assertion, which leaves this helper but not the calling test.
        for (int i = 0;
             i < 900 && (SceneHandler::IsSceneLoadInProgress() || SceneHandler::GetCurrentScene() != SceneType::Menu);
             ++i)
            TickFrames(1);
        ASSERT_EQ(SceneHandler::GetCurrentScene(), SceneType::Menu);
    }
    static HyperChargeButton* Button() { return engine::GameObject::FindObjectOfType<HyperChargeButton>(); }
    static HyperChargeProgressVisual* ButtonVisual() {
        HyperChargeButton* button = Button();
        // With the feature switched off the menu has no button, so null is passed on for the
        // caller to assert.
        return button ? button->ProgressVisual() : nullptr;
    }
    static PlayButtonHyperChargeExtension* PlayButton() {
        return engine::GameObject::FindObjectOfType<PlayButtonHyperChargeExtension>();
    }
    static bool Shown(const engine::Component& owner, const char* path) {
        // This reads the part's own flag, so a part under a hidden parent can still count as
        // shown. SeenCount asks ActiveInHierarchy instead, because it stands for what a player can
        // read.
        engine::GameObject* part = test::PartOf(owner, path);
        return part && part->ActiveSelf();
    }
    bool Press(const engine::Component& owner, const char* path) { return TapImage(test::PartOf(owner, path)); }
    // The text drawn last, so on top, among the shown texts of the charge panel.
    static std::string SeenCount(const engine::Component& visual) {
        engine::GameObject* info = test::PartOf(visual, "Info");
        if (!info || !info->ActiveInHierarchy()) return "";
        const std::vector<engine::Text*> shown = info->GetComponentsInChildren<engine::Text>();
        return shown.empty() ? "" : shown.back()->GetText();
    }

    bool enabled = true;
    int openLevel = 10;
    std::shared_ptr<test::RecordingAnalyticsPlatform> analytics;
};

// Wins, losses and scene changes, and what they leave of the charge.
TEST_F(HyperChargeTest, WinsChargeInTotalAndOnlyALossOfAFullChargeEndsIt) {
    enum Step { W, Retry, Quit, Rejected, Killed, Off };
    struct Case {
        const char* name;
        int open;
        int storedBefore;
        std::vector<std::pair<Step, int>> steps;  // a win's level, else unused
        int count;
        bool active;
        bool infoOffered;  // the menu's information screen, asked after the steps
    };
    // A count of 12 or more is active while the feature is on, so 15 still is and 7 is not. Losing
    // a full charge brings a new offer of the information screen, a counted win takes it back, and
    // a kill or switching off brings none. In the third row the wins of 10 to 14 give 5, the retry
    // takes nothing away, and 15 to 21 add the other 7.
    const std::vector<Case> cases = {
        {"open level 3: the wins of 3 and 4 come before any scene change above level 4",
         3,
         0,
         {{W, 3}, {W, 4}, {W, 5}},
         1,
         false,
         false},
        {"below the open level nothing counts", 10, 0, {{W, 8}, {W, 9}}, 0, false, true},
        {"losses before the charge is full take no win away: 5, a retry, 7 more",
         10,
         0,
         {{W, 10},
          {W, 11},
          {W, 12},
          {W, 13},
          {W, 14},
          {Retry, 0},
          {W, 15},
          {W, 16},
          {W, 17},
          {W, 18},
          {W, 19},
          {W, 20},
          {W, 21}},
         12,
         true,
         false},
        {"a quit ends a full charge and offers the information screen again", 10, 12, {{Quit, 0}}, 0, false, true},
        {"a retry ends it, but the next counted win takes the offer back",
         10,
         12,
         {{Retry, 0}, {W, 30}},
         1,
         false,
         false},
        {"the end-game offer declined ends it", 10, 12, {{Rejected, 0}}, 0, false, true},
        {"three wins past the charge: still 12, and a quit resets it",
         10,
         12,
         {{W, 30}, {W, 31}, {W, 32}, {Quit, 0}},
         0,
         false,
         true},
        {"three wins past the charge stay active", 10, 12, {{W, 30}, {W, 31}, {W, 32}}, 15, true, false},
        {"switched off with a full charge: the next scene change resets it", 10, 12, {{Off, 0}}, 0, false, false},
        {"killed inside a level while active: reset, and no information screen for it",
         10,
         12,
         {{Killed, 0}},
         0,
         false,
         false},
        {"killed while charging: kept", 10, 7, {{Killed, 0}}, 7, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row runs in a newly started program, because the screen's offer belongs to a run
        // and would otherwise carry over. The preparation from SetUp is repeated for the same
        // reason.
        Restart();
        test::LadderStartedBefore();
        test::DailyRewardClaimedToday();
        analytics = test::StartWithShippedConfiguration([this] { TickFrames(1); });
        ASSERT_NE(analytics, nullptr);
        ConfigSystem::AddConfigValueProvider([this](ConfigKey key) -> std::optional<std::string> {
            if (key == ConfigKey::HyperchargeEnabled) return enabled ? "true" : "false";
            if (key == ConfigKey::HyperchargeOpenLevel) return std::to_string(openLevel);
            return std::nullopt;
        });
        // The fixture's members outlive the restart and the Off step leaves enabled false, so both
        // are set again for each row, ahead of the scene change that reads them.
        enabled = true;
        openLevel = c.open;
        // A row that begins with a win starts at that win's level; the others use 30, which is
        // above the open levels in the table.
        const int start = c.steps.front().first == W ? c.steps.front().second : 30;
        // With an argument this stores the count that CumulativeWinCount reports.
        H::HyperChargeWinCount(c.storedBefore);
        SceneChangeAt(start);
        // The first menu of the run would offer the screen: a charge under way has taken it.
        if (c.storedBefore > 0) {
            // With the run's first offer gone, a true after the steps can only come from a loss
            // among them.
            ASSERT_FALSE(H::ShouldShowScreenFlow());
        }
        for (const auto& [step, level] : c.steps) {
            switch (step) {
                case W: Win(level); break;
                case Retry: Lose(GameEventType::LevelRetry); break;
                case Quit: Lose(GameEventType::Quit); break;
                case Rejected: Lose(GameEventType::EndGameOfferRejected); break;
                // A kill arrives as a direct call, not as an event, and it ends only a full
                // charge: 12 becomes 0, while 7 stays 7.
                case Killed: H::OnGameOpenAfterInGameKill(GameType::Normal); break;
                case Off:
                    enabled = false;
                    // The level stays the same, so the switch is the only setting that changes.
                    SceneChangeAt(LevelHelper::GetLevelIndex());
                    break;
            }
        }
        EXPECT_EQ(H::CumulativeWinCount(), c.count);
        EXPECT_EQ(H::IsHyperChargeActive(), c.active);
        // The warning goes with the active state alone: a loss takes nothing from a charge that is
        // still filling, so there is nothing to warn about.
        EXPECT_EQ(H::IsWarningExist(), c.active);
        // The question uses up the offer it reports, so this call has to come before the one that
        // expects false.
        EXPECT_EQ(H::ShouldShowScreenFlow(), c.infoOffered);
        EXPECT_FALSE(H::ShouldShowScreenFlow()) << "offered once";
    }
}

TEST_F(HyperChargeTest, TheTwelfthWinCountsAnActivationAndActiveLevelsAskForTheLightning) {
    SceneChangeAt(10);
    // Levels 10 to 21 make twelve wins, the first of them already at the open level.
    for (int level = 10; level < 22; ++level) Win(level);
    EXPECT_EQ(H::CumulativeWinCount(), 12);
    EXPECT_EQ(PersistenceManager::Get(H::PersistedTypes::HyperChargeTotalActivationCount), 1);
    // The thirteenth win goes past the mark. An activation is counted on reaching 12, not for each
    // win while active, and WinCount reads 12 here although the running total has moved on.
    Win(22);
    EXPECT_EQ(PersistenceManager::Get(H::PersistedTypes::HyperChargeTotalActivationCount), 1) << "exactly 12 only";
    EXPECT_EQ(H::WinCount(), 12);

    // Level start while active: the in-level screen is asked for, added to
    // what another feature asked for.
    ParameterDictionary start{{H::IntroScreensKey, ParamValue::Json(nlohmann::ordered_json::array({72}))}};
    // The handler writes into the caller's dictionary, so the result is read back from start. The
    // 72 already in the list is kept and 40 goes after it; a start without a list gets a new one
    // holding only 40.
    GameEventHubHelper::TriggerEvent(GameEventType::LevelStart, start, std::nullopt, std::nullopt, false);
    ASSERT_NE(start.TryGet(H::IntroScreensKey), nullptr);
    EXPECT_EQ(start.TryGet(H::IntroScreensKey)->ToJson(), nlohmann::ordered_json::array({72, 40}));
    ParameterDictionary fresh;
    GameEventHubHelper::TriggerEvent(GameEventType::LevelStart, fresh, std::nullopt, std::nullopt, false);
    EXPECT_EQ(fresh.TryGet(H::IntroScreensKey)->ToJson(), nlohmann::ordered_json::array({40}));

    // Both warnings apply, with the shipped names and priorities.
    bool fail = false, quit = false;
    // A list with no HyperCharge entry leaves its flag false, so a missing registration fails the
    // test just as a wrong priority does. The checks are asked here while the charge is active,
    // before the quit further down resets it.
    for (const auto& e : FailWarningHelper::FailWarningChecks())
        if (e.type == "HyperCharge") fail = e.priority == 300000 && e.name == "Hypercharge" && e.checkFunc();
    for (const auto& e : FailWarningHelper::QuitWarningChecks())
        if (e.type == "HyperCharge") quit = e.priority == 1 && e.checkFunc();
    EXPECT_TRUE(fail);
    EXPECT_TRUE(quit);
    EXPECT_NE(FailWarningHelper::GetQuitWarningString().find("Hypercharge"), std::string::npos);

    Lose(GameEventType::Quit);
    ParameterDictionary charging;
    GameEventHubHelper::TriggerEvent(GameEventType::LevelStart, charging, std::nullopt, std::nullopt, false);
    // Once the charge is gone the level start leaves the key out altogether; it does not add an
    // empty list.
    EXPECT_EQ(charging.TryGet(H::IntroScreensKey), nullptr);
}

TEST_F(HyperChargeTest, NothingIsOpenBeforeTheFirstSceneChange) {
    // Level 20 is above the open level and the feature is switched on, so the missing scene change
    // is all that keeps it closed.
    LevelHelper::SetLevelIndex(20);
    EXPECT_FALSE(H::IsEnable());
    EXPECT_FALSE(H::IsOpen());
    ParameterDictionary parameters{{LevelHelper::LevelIndexKey, 20}};
    GameEventHubHelper::TriggerEvent(GameEventType::LevelSuccess, parameters, std::nullopt, std::nullopt, false);
    EXPECT_EQ(H::CumulativeWinCount(), 0);
    // The timed variant is never started: no start time, no tick.
    EXPECT_EQ(PersistenceManager::Get(H::PersistedTypes::HyperChargeStartTime), 0);

    // A kill is reported during the start, before any scene change: the
    // report reads the settings itself, so a full charge still ends.
    H::HyperChargeWinCount(12);
    H::OnGameOpenAfterInGameKill(GameType::Normal);
    EXPECT_EQ(H::CumulativeWinCount(), 0);
}

// The button on the saga map, the Play button, and the flow's step.
TEST_F(HyperChargeTest, TheButtonShowsTheChargeAndTheActiveLook) {
    struct Case {
        const char* name;
        int level, count;
        bool afterWin;
        std::string text;
        float fill;
        bool progress, active, playLit;
        // The count a player reads on the button: none before the open level.
        std::string seen;
    };
    // The text column is what the visual holds even while its panel is hidden; seen is what can be
    // read, so the first row has 0/12 in one and nothing in the other. After a win the button
    // starts one win back, 5 - 1 = 4 with a fill of 4/12, which leaves the last win to be
    // animated. At 14 one win back is still a full charge, so that row stays Active.
    const Case cases[] = {
        {"before the open level no charge is shown", 7, 0, false, "0/12", 0, false, false, false, ""},
        {"at the open level only the empty, deactivated look", 10, 5, false, "0/12", 0, false, false, false, "0/12"},
        {"charging", 15, 5, false, "5/12", 5.0f / 12, true, false, false, "5/12"},
        {"after a win it starts from the charge before it", 15, 5, true, "4/12", 4.0f / 12, true, false, false, "4/12"},
        {"a full charge at the start of the run", 25, 12, false, "Active", 1, true, true, true, "Active"},
        {"past the charge after a win: active, nothing to animate", 25, 14, true, "Active", 1, true, true, true,
         "Active"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one program run. The count is stored after the scene change and before
        // the menu loads, so that the new button is built from it.
        SceneChangeAt(c.level);
        H::HyperChargeWinCount(c.count);
        EnterMenu(c.level, c.afterWin);
        TickFrames(2);
        HyperChargeProgressVisual* visual = ButtonVisual();
        ASSERT_NE(visual, nullptr);
        EXPECT_EQ(visual->ShownText(), c.text);
        EXPECT_NEAR(visual->ShownFill(), c.fill, 1e-4);
        EXPECT_EQ(Shown(*visual, "Info/Progress"), c.progress);
        EXPECT_EQ(Shown(*visual, "ActiveSpark"), c.active);
        EXPECT_EQ(Shown(*visual, "ActiveGlow"), c.active);
        EXPECT_TRUE(Shown(*visual, "Bolt"));
        EXPECT_EQ(SeenCount(*visual), c.seen);
        ASSERT_NE(PlayButton(), nullptr);
        EXPECT_EQ(PlayButton()->AreEffectsOn(), c.playLit);
        // The activation effects belong to the moment the charge lands from the activation screen.
        // A menu entered with a full charge has only the lasting ones.
        EXPECT_FALSE(PlayButton()->AreActivationEffectsOn());
        // Gives this menu's flow time to run out before the next row loads the menu again.
        Tick(4);
    }
    // Switched off: no button at all.
    enabled = false;
    // This clears the cached switch before the menu is built. The Play button stays in the menu,
    // without its effects.
    SceneChangeAt(25);
    EnterMenu(25, false);
    TickFrames(2);
    EXPECT_EQ(Button(), nullptr);
    EXPECT_NE(PlayButton(), nullptr);
    EXPECT_FALSE(PlayButton()->AreEffectsOn());
}

TEST_F(HyperChargeTest, TheTwelfthWinAnimatesTheButtonThenTheActivationScreenLightsThePlayButton) {
    SceneChangeAt(21);
    H::HyperChargeWinCount(11);
    // The last win comes through the success event, so the activation is reached the way it is in
    // play and not by storing a 12.
    Win(21);
    ASSERT_EQ(H::CumulativeWinCount(), 12);
    EnterMenu(22, true);
    TickFrames(2);
    HyperChargeProgressVisual* visual = ButtonVisual();
    ASSERT_NE(visual, nullptr);
    EXPECT_EQ(visual->ShownText(), "11/12");
    // The flow reaches the step and the charge animates to the full bar.
    auto* activation = engine::GameObject::FindObjectOfType<HyperChargeActivationScreen>();
    // The screen is looked up again in each frame because it may not exist until the flow opens
    // it, and isScreenActive tells an open screen from one that is merely present. After 600
    // frames the loop gives up and the assertions below report it.
    for (int i = 0; i < 600 && !(activation && activation->isScreenActive); ++i) {
        TickFrames(1);
        activation = engine::GameObject::FindObjectOfType<HyperChargeActivationScreen>();
    }
    ASSERT_NE(activation, nullptr);
    ASSERT_TRUE(activation->isScreenActive);
    EXPECT_EQ(visual->ShownText(), "12/12") << "the screen waits for the animation's end";
    EXPECT_NEAR(visual->ShownFill(), 1.0f, 1e-4);
    EXPECT_EQ(test::PartOf(*activation, "InfoText")->GetComponent<engine::Text>()->GetText(),
              "Hypercharge is active until you <color=#ff0044>fail!</color>");
    EXPECT_TRUE(MenuFlowManagerBase::IsFlowInProgress());
    // The count has been 12 since the win, yet the Play button stays dark until the screen is
    // closed and the charge has landed. The button's text likewise goes from 12/12 to Active only
    // then.
    EXPECT_FALSE(PlayButton()->AreEffectsOn());

    ASSERT_TRUE(Press(*activation, "ContinueButton"));
    EXPECT_FALSE(activation->isScreenActive) << "hidden at once, the charge flies on";
    EXPECT_TRUE(MenuFlowManagerBase::IsFlowInProgress()) << "until it lands";
    Tick(6);
    EXPECT_FALSE(MenuFlowManagerBase::IsFlowInProgress());
    EXPECT_EQ(visual->ShownText(), "Active");
    EXPECT_TRUE(Shown(*visual, "ActiveSpark"));
    EXPECT_TRUE(PlayButton()->AreEffectsOn());
    EXPECT_TRUE(PlayButton()->AreActivationEffectsOn());
}

TEST_F(HyperChargeTest, WithoutAButtonTheActivatingStepGoesOnAfterTheAnimationsTime) {
    SceneChangeAt(22);
    H::HyperChargeWinCount(12);
    // Entered without a win, the menu has no charge to animate. Its own flow ends within the tick,
    // and the step can then be run by hand with no other flow in progress.
    EnterMenu(22, false);
    Tick(4);
    ASSERT_FALSE(MenuFlowManagerBase::IsFlowInProgress());
    // The button is what listens for the start of the animation. With no subscriber left, no
    // answer will come and the step has to time the wait itself.
    engine::GameObject::DestroyImmediate(Button()->GetGameObject());
    ASSERT_EQ(H::OnProgressAnimationStart().Count(), 0u);
    int completed = 0, closed = 0;
    engine::Event<>::Handle closing = H::OnActivationScreenClosed().Subscribe([&] { ++closed; });
    auto item = std::make_shared<HyperChargeFlowItem>(true);
    item->Process([&] { ++completed; });
    // The two ticks bracket the default time: no screen 0.1 s before it, an open one 0.1 s after
    // it.
    Tick(HyperChargeProgressVisual::DefaultAnimationTime() - 0.1);
    EXPECT_FALSE(test::IsScreenOpen(ScreenType::HyperChargeActivationScreen));
    Tick(0.2);
    auto* activation = test::OpenScreen<HyperChargeActivationScreen>();
    ASSERT_NE(activation, nullptr);
    // Opening the screen does not finish the step; it completes after the Continue press.
    EXPECT_EQ(completed, 0);
    ASSERT_TRUE(Press(*activation, "ContinueButton"));
    Tick(3);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(closed, 1);
    // A late answer of an animation changes nothing.
    H::RaiseProgressAnimationComplete();
    Tick(1);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(test::IsScreenOpen(ScreenType::HyperChargeActivationScreen));

    // Below the charge the step completes at once, the button animating on its own.
    H::HyperChargeWinCount(5);
    item = std::make_shared<HyperChargeFlowItem>(true);
    item->Process([&] { ++completed; });
    // No frame runs between Process and this check, so the callback was called inside Process.
    EXPECT_EQ(completed, 2);
    // Not after a win: nothing to animate.
    item = std::make_shared<HyperChargeFlowItem>(false);
    item->Process([&] { ++completed; });
    EXPECT_EQ(completed, 3);
}

TEST_F(HyperChargeTest, TheInformationScreenOpensAtTheFirstMenuWithNoWinsAndTellsTheState) {
    // Level 12 is above the open level and no win is stored, which is the state in which the first
    // menu of a run offers the screen.
    SceneChangeAt(12);
    EnterMenu(12, false);
    HyperChargeScreen* screen = nullptr;
    for (int i = 0; i < 300 && !screen; ++i) {
        TickFrames(1);
        screen = test::OpenScreen<HyperChargeScreen>();
    }
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(MenuFlowManagerBase::IsFlowInProgress());
    EXPECT_FALSE(Shown(*screen, "LockPanel"));
    // This part goes with a charge still to be filled; further down, with 12 wins stored, it is
    // hidden.
    EXPECT_TRUE(Shown(*screen, "ActivationInfo"));
    EXPECT_FALSE(Shown(*screen, "Timer"));
    EXPECT_EQ(test::PartOf(*screen, "InfoText")->GetComponent<engine::Text>()->GetText(),
              "Beat 12 levels to activate the Hypercharge!");
    ASSERT_TRUE(Press(*screen, "ContinueButton"));
    Tick(4);
    EXPECT_FALSE(MenuFlowManagerBase::IsFlowInProgress());

    // The next menu of the run does not offer it again; the button opens it,
    // and below the open level it shows where it unlocks.
    EnterMenu(12, false);
    Tick(4);
    EXPECT_FALSE(test::IsScreenOpen(ScreenType::HyperChargeScreen));
    // The count changes without a scene change or a menu load, and the text and the full slider
    // show that the screen reads the charge when it opens.
    H::HyperChargeWinCount(12);
    ASSERT_TRUE(TapImage(Button()->GetGameObject()));
    TickFrames(2);
    screen = test::OpenScreen<HyperChargeScreen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(test::PartOf(*screen, "InfoText")->GetComponent<engine::Text>()->GetText(),
              "Hypercharge is active until you fail!");
    EXPECT_FALSE(Shown(*screen, "ActivationInfo"));
    EXPECT_FLOAT_EQ(test::PartOf(*screen, "Slider")->GetComponent<engine::Slider>()->GetValue(), 1.0f);
    ASSERT_TRUE(Press(*screen, "ExitButton"));
    EXPECT_FALSE(screen->isScreenActive);

    // An open level above the player's 12 closes the feature again. The button stays in the menu
    // and can still be tapped, but the screen then shows its lock panel, with the level taken from
    // the configuration and its own BackButton as the way out.
    openLevel = 40;
    SceneChangeAt(12);
    EnterMenu(12, false);
    Tick(4);
    ASSERT_NE(Button(), nullptr);
    EXPECT_FALSE(Shown(*ButtonVisual(), "Info")) << "the charge shows only while open";
    ASSERT_TRUE(TapImage(Button()->GetGameObject()));
    TickFrames(2);
    screen = test::OpenScreen<HyperChargeScreen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(Shown(*screen, "LockPanel"));
    EXPECT_EQ(test::PartOf(*screen, "LockPanel/Text")->GetComponent<engine::Text>()->GetText(),
              "Hypercharge will unlock at Level 40!");
    ASSERT_TRUE(Press(*screen, "LockPanel/BackButton"));
    EXPECT_FALSE(screen->isScreenActive);
}

// The lightning screen and its bolts, opened directly: nothing in the game opens them.
TEST_F(HyperChargeTest, BoltsStrikeTheTargetsOneAfterAnotherAndTheCompletionRunsOnce) {
    // Three targets show the spacing of the strikes; none shows that the completion still comes
    // with no bolt to wait for.
    for (size_t targets : {size_t{3}, size_t{0}}) {
        SCOPED_TRACE(std::to_string(targets) + " targets");
        auto parameters = std::make_shared<HyperChargeInGameScreenParameters>();
        std::vector<double> struck;
        double elapsed = 0;
        // The callbacks hold elapsed by reference, so each notes the time of its own strike.
        for (size_t i = 0; i < targets; ++i)
            parameters->targetPositionItems.push_back(
                {{static_cast<float>(i), 0, 0}, [&struck, &elapsed] { struck.push_back(elapsed); }});
        int completions = 0;
        double completedAt = -1;
        parameters->onComplete = [&] {
            ++completions;
            completedAt = elapsed;
        };
        parameters->is2D = true;
        ASSERT_TRUE(ScreenManager::ShowScreen(ScreenType::HyperChargeInGameScreen, parameters));
        auto* screen = test::OpenScreen<HyperChargeInGameScreen>();
        ASSERT_NE(screen, nullptr);
        const double dt = 1.0 / 100;
        // The clock moves on after the frame, so a callback reads a time up to 0.01 s early, which
        // the tolerance of 0.02 covers. The 150 frames make 1.5 s: past the last strike, but
        // before the bolts are removed.
        for (int i = 0; i < 150; ++i) {
            TickFrames(1, dt);
            elapsed += dt;
        }
        ASSERT_EQ(struck.size(), targets);
        // The first strike comes after 0.5 s and the others 0.3 s apart: 0.5, 0.8 and 1.1. The
        // completion comes with the last strike, or at 0.5 without targets. The size assertion
        // above keeps the loop from reading past the end of struck.
        const double expected[] = {0.5, 0.8, 1.1};
        for (size_t i = 0; i < targets; ++i) EXPECT_NEAR(struck[i], expected[i], 0.02) << i;
        EXPECT_EQ(completions, 1);
        EXPECT_NEAR(completedAt, targets ? 1.1 : 0.5, 0.02);
        EXPECT_FALSE(screen->isScreenActive) << "the screen fades and hides; the bolts play on";
        EXPECT_EQ(screen->BoltCount(), targets) << "one bolt per template and target";
        Tick(2.1);
        EXPECT_EQ(screen->BoltCount(), 0u) << "the bolts go two seconds after the last started";
        // Read again after the bolts are gone, because their removal must not complete the screen
        // a second time.
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(HyperChargeTest, ABoltZigZagsAndArrivesExactlyOnTheTarget) {
    engine::GameObject* object = engine::Templates::Instantiate("Prefabs/DirectionalLightning");
    ASSERT_NE(object, nullptr);
    auto* bolt = object->GetComponent<DirectionalLightning>();
    ASSERT_NE(bolt, nullptr);
    EXPECT_EQ(bolt->PieceCount(), 14);
    // The heights differ by 16, so y can serve as the measure of progress; equal heights would
    // make the division below one by zero.
    const engine::Vector3 start{0, 12, -5}, target{2, -4, -5};
    int completions = 0;
    double completedAt = -1, elapsed = 0;
    bool offLine = false;
    bolt->MoveTween(start, target, [&] {
        ++completions;
        completedAt = elapsed;
    });
    const double dt = 1.0 / 200;
    for (int i = 0; i < 280; ++i) {
        TickFrames(1, dt);
        elapsed += dt;
        // The ends are left out, because there the bolt is close to the line whatever its bends.
        if (elapsed > 0.1 && elapsed < 0.6) {
            // Between start and target the bolt leaves the straight line.
            const engine::Vector3 p = object->GetTransform()->GetPosition();
            // This is the fraction of the drop already covered. At y = 4 it is (4 - 12) / (-4 -
            // 12) = 0.5, where the straight line has x = 1, so an x outside 0.95 to 1.05 counts as
            // off the line. One such frame is enough.
            const float t = (p.y - start.y) / (target.y - start.y);
            if (std::abs(p.x - (start.x + (target.x - start.x) * t)) > 0.05f) offLine = true;
        }
        // Half a step either way picks a single frame, the 142nd, without comparing doubles for
        // equality. It lies just past the 0.7 s of travel, while the bolt rests on the target.
        if (std::abs(elapsed - 0.71) < dt / 2) {
            const engine::Vector3 p = object->GetTransform()->GetPosition();
            EXPECT_NEAR(p.x, target.x, 1e-3);
            EXPECT_NEAR(p.y, target.y, 1e-3);
            EXPECT_NEAR(p.z, target.z, 1e-3);
        }
    }
    // The seed is printed so that a path that fails can be run again.
    EXPECT_TRUE(offLine) << "seed " << engine::Random::CurrentSeed();
    EXPECT_EQ(completions, 1);
    // The callback waits out the pause on the target, so it comes later than the arrival checked
    // above.
    EXPECT_NEAR(completedAt, 0.7 + DirectionalLightning::EndPause, 0.01);
}

}  // namespace
}  // namespace quorlin
