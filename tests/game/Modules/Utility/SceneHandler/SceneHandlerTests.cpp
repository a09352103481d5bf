/*
 * Checks how a scene switch runs: the order of its events, its fade, its holds, and the parameters
 * and configuration values that change with it. SetUp() brings the program into a quiet first
 * scene, and SwitchTo() then drives whole switches frame by frame. Record() turns the handler's
 * three events into text lines that also hold the state seen at that moment, so one comparison
 * covers both order and state. The tests call Record() after their preparing switches, because it
 * writes down each switch from then on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/CanvasGroup.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "game/Modules/StartupHookRunner.h"
#include "game/Modules/UI/NuboButton.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "game/Modules/Utility/SceneHandler/SceneHandler.h"
#include "game/Modules/Utility/SceneHandler/SceneTransition.h"
#include "sdk/CrashReporter/CrashReporter.h"
#include "tests/support/AppFixture.h"
#include "tests/support/QuietFirstScene.h"
#include "tests/support/RecordingAnalyticsPlatform.h"

namespace quorlin {
namespace {

class SceneHandlerTest : public test::AppFixture {
protected:
    std::vector<std::string> events;
    // Holds the subscriptions of listeners that write into the event list. Members are destroyed
    // in reverse order, so this one goes before the list.
    engine::Subscriptions subscriptions;
    std::shared_ptr<test::RecordingAnalyticsPlatform> analytics;

    void SetUp() override {
        AppFixture::SetUp();
        // The start-up road is left out, as it would move on to another scene while a test is
        // driving its own switches.
        StartupHookRunner::RunBeforeFirstScene({quorlin::test::kStartupRoadHook});
        analytics = test::AddRecordingPlatform();
        // The host loads the first scene of the build itself.
        quorlin::test::LoadQuietFirstScene();
        TickFrames(1);
        StartupHookRunner::RunAfterFirstScene();
    }

    // A level of -1 in a line means that no LevelIndex was set for the scene whose parameters are
    // current at that moment.
    void Record() {
        subscriptions.Add(SceneHandler::OnSceneUnload().Subscribe([this](SceneType t) {
            events.push_back("unload " + std::string(SceneTypeName(t)) +
                             " current=" + std::string(SceneTypeName(SceneHandler::GetCurrentScene())) +
                             " level=" + std::to_string(SceneHandler::GetSceneLoadParameter<int>("LevelIndex", -1)));
        }));
        subscriptions.Add(SceneHandler::BeforeSceneLoad().Subscribe([this](SceneType t) {
            events.push_back("before " + std::string(SceneTypeName(t)) +
                             " level=" + std::to_string(SceneHandler::GetSceneLoadParameter<int>("LevelIndex", -1)));
        }));
        subscriptions.Add(SceneHandler::OnSceneLoad().Subscribe([this](SceneType t) {
            events.push_back("load " + std::string(SceneTypeName(t)) +
                             " active=" + engine::SceneManager::GetActiveScene().GetName());
        }));
    }

    // Switches and runs frames until the switch has ended.
    void SwitchTo(SceneType type, bool transition = true) {
        // The frame limit turns a switch that hangs into a failure instead of an endless loop. The
        // assertion leaves just this helper, so the calling test still runs on after a failure.
        SceneHandler::LoadScene(type, "test", transition);
        for (int i = 0; i < 600 && SceneHandler::IsSceneLoadInProgress(); ++i) TickFrames(1);
        ASSERT_FALSE(SceneHandler::IsSceneLoadInProgress());
    }

    float OverlayAlpha() {
        auto* overlay = engine::GameObject::Find("SceneTransition");
        auto* group = overlay ? overlay->GetComponent<engine::CanvasGroup>() : nullptr;
        // No alpha is negative, so -1 tells a missing overlay from one that is fully transparent.
        return group ? group->GetAlpha() : -1;
    }

    bool TransitionAppearing() {
        auto* overlay = engine::GameObject::Find("SceneTransition");
        auto* animator = overlay ? overlay->GetComponent<engine::Animator>() : nullptr;
        return animator && animator->IsInState("Appear");
    }
};

TEST_F(SceneHandlerTest, FirstSceneIsParsedAndNotReported) {
    EXPECT_EQ(SceneHandler::GetCurrentScene(), SceneType::Initial);
    EXPECT_FALSE(SceneHandler::IsSceneLoadInProgress());
    EXPECT_EQ(analytics->Named("scene_load").size(), 0u);
    EXPECT_TRUE(NuboButton::InputBlockers().empty());
}

// The desktop host loads the first scene through the handler: no scene is
// left, so no unload is raised (its listeners would read a configuration
// that is not there yet).
TEST_F(SceneHandlerTest, TheFirstSceneLoadedThroughTheHandlerUnloadsNothing) {
    // Throws away the first scene that SetUp() loaded, so that the handler has no scene to leave
    // when the test loads Initial through it.
    Restart();
    StartupHookRunner::RunBeforeFirstScene({quorlin::test::kStartupRoadHook});
    engine::SceneManager::RegisterScene("Initial", [] {});
    Record();
    SceneHandler::LoadScene(SceneType::Initial, "Host", false);
    for (int i = 0; i < 10 && SceneHandler::IsSceneLoadInProgress(); ++i) TickFrames(1);
    EXPECT_FALSE(SceneHandler::IsSceneLoadInProgress());
    EXPECT_EQ(events, (std::vector<std::string>{"before Initial level=-1", "load Initial active=Initial"}));
    // The next switch leaves the first scene as usual.
    SwitchTo(SceneType::Menu, false);
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events[2], "unload Initial current=Menu level=-1");
}

TEST_F(SceneHandlerTest, SwitchRunsInTheFixedOrderAndWaitsForEveryBlocker) {
    SwitchTo(SceneType::Menu);
    Record();
    // Set while Menu is running, so it belongs to the coming Game scene and must not show up in
    // the unload event of Menu.
    SceneHandler::SetSceneLoadParameter("LevelIndex", 7);
    // Takes two holds on each switch it hears. A further switch in this test would need two more
    // releases before it could load.
    subscriptions.Add(SceneHandler::BeforeSceneLoad().Subscribe([](SceneType) {
        // Level data loading holds the switch.
        SceneHandler::IncreaseSceneLoadBlockerCount();
        SceneHandler::IncreaseSceneLoadBlockerCount();
    }));

    SceneHandler::LoadScene(SceneType::Game, "MenuPlayButton", true);
    EXPECT_EQ(sdk::CrashReporter::CustomKey("SceneLoadSource"), "MenuPlayButton");
    EXPECT_EQ(NuboButton::InputBlockers(), std::vector<std::string>{"Scene Handler"});
    EXPECT_TRUE(TransitionAppearing());  // Menu -> Game fades

    // The fade takes 0.3 s; the load then waits for the holds.
    Tick(0.35);
    // 0.35 s is just past the 0.3 s fade, so the overlay is now opaque and the holds alone keep
    // the old scene active.
    EXPECT_FALSE(TransitionAppearing());
    EXPECT_FLOAT_EQ(OverlayAlpha(), 1.0f);
    TickFrames(3);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().GetName(), "Menu");
    SceneHandler::DecreaseSceneLoadBlockerCount();
    TickFrames(3);  // one hold is still there
    EXPECT_EQ(engine::SceneManager::GetActiveScene().GetName(), "Menu");
    EXPECT_TRUE(SceneHandler::IsSceneLoadInProgress());
    SceneHandler::DecreaseSceneLoadBlockerCount();
    TickFrames(2);

    // While Menu unloads, the current scene is already Game but the parameters are still those of
    // Menu, hence -1. They change over before the second event, which reads 7. A listener to the
    // unload event can therefore still read what the old scene was given.
    EXPECT_EQ(events, (std::vector<std::string>{"unload Menu current=Game level=-1", "before Game level=7",
                                                "load Game active=Game"}));
    Tick(0.35);
    EXPECT_FLOAT_EQ(OverlayAlpha(), 0.0f);  // faded out over the new scene
    EXPECT_FALSE(SceneHandler::IsSceneLoadInProgress());
    EXPECT_TRUE(NuboButton::InputBlockers().empty());
    EXPECT_EQ(SceneHandler::GetPreviousScene(), SceneType::Menu);
    // The last report is taken because the first switch to Menu may have left one of its own.
    const auto* sceneLoad = analytics->Last("scene_load");
    ASSERT_NE(sceneLoad, nullptr);
    EXPECT_EQ(sceneLoad->parameters.TryGet("prev_scene")->ToString(), "Menu");
    EXPECT_EQ(sceneLoad->parameters.TryGet("cur_scene")->ToString(), "Game");
}

TEST_F(SceneHandlerTest, SecondRequestDuringASwitchIsDropped) {
    SwitchTo(SceneType::Menu);
    Record();
    SceneHandler::LoadScene(SceneType::Game, "first", true);
    // The first switch is still fading, so this request is refused. It is not queued either: the
    // recorded events below hold a single switch.
    SceneHandler::LoadScene(SceneType::Menu, "second", true);
    EXPECT_TRUE(Logs().Contains("Scene load is already in progress'", engine::LogLevel::Error));
    EXPECT_EQ(sdk::CrashReporter::Exceptions().back(), "Scene load is already in progress");
    EXPECT_EQ(SceneHandler::GetCurrentScene(), SceneType::Game);
    // 120 frames are two seconds, enough for both 0.3 s fades and for a second switch to show
    // itself if one had been kept.
    for (int i = 0; i < 120; ++i) TickFrames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"unload Menu current=Game level=-1", "before Game level=-1",
                                                "load Game active=Game"}));
    EXPECT_TRUE(NuboButton::InputBlockers().empty());
}

TEST_F(SceneHandlerTest, OnlyMenuGameSwitchesFade) {
    // One switch of the chain; each step starts in the scene where the one before ended. A fade
    // needs showTransition and both ends to be Menu or Game. Game to Game therefore fades, while
    // Game to Initial and Initial to Game do not, even with the flag set.
    struct Step {
        SceneType to;
        bool showTransition;
        bool fades;
        bool loadsLevelFiles = false;  // the level loader holds the switch while it reads
    };
    // The level folder, as the configuration item would give it: the first
    // switch to the menu reads its levels index, later ones find it loaded.
    ConfigSystem::AddConfigValueProvider([](ConfigKey key) -> std::optional<std::string> {
        if (key == ConfigKey::LevelFolder) return "1";
        return std::nullopt;
    });
    // Starting in Initial.
    const std::vector<Step> steps{
        {SceneType::Menu, true, false, true}, {SceneType::Game, true, true},   {SceneType::Game, true, true},
        {SceneType::Menu, true, true},        {SceneType::Game, false, false}, {SceneType::Initial, true, false},
        {SceneType::Game, true, false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(std::string(SceneTypeName(SceneHandler::GetCurrentScene())) + " -> " +
                     std::string(SceneTypeName(step.to)));
        SceneHandler::LoadScene(step.to, "test", step.showTransition);
        // Read before any frame has run: the fade begins inside LoadScene() itself.
        EXPECT_EQ(TransitionAppearing(), step.fades);
        TickFrames(1);
        // Without a fade it loads that frame, unless level files are still being read.
        EXPECT_EQ(SceneHandler::IsSceneLoadInProgress(), step.fades || step.loadsLevelFiles);
        // 60 frames are one second, which leaves room for fading in and out, 0.6 s together.
        for (int i = 0; i < 60 && SceneHandler::IsSceneLoadInProgress(); ++i) TickFrames(1);
        EXPECT_EQ(engine::SceneManager::GetActiveScene().GetName(), SceneTypeName(step.to));
    }
}

TEST_F(SceneHandlerTest, ParametersBelongToTheNextSceneOnly) {
    // Parameters are collected in a set for the next scene. A switch makes that set the current
    // one and starts an empty one, so until then the running scene does not see them.
    SceneHandler::SetSceneLoadParameter("AfterWin", true);
    SceneHandler::SetSceneLoadParameter("LevelIndex", 4);
    EXPECT_FALSE(SceneHandler::GetSceneLoadParameter<bool>("AfterWin", false));
    EXPECT_TRUE(SceneHandler::GetSceneLoadParameterNextScene<bool>("AfterWin", false));
    SceneHandler::SetSceneLoadParameter("LevelIndex", 5);  // overwrites

    SwitchTo(SceneType::Menu);
    EXPECT_TRUE(SceneHandler::GetSceneLoadParameter<bool>("AfterWin", false));
    EXPECT_EQ(SceneHandler::GetSceneLoadParameter<int>("LevelIndex", 0), 5);
    // The default comes back here because the switch has emptied the set for the next scene.
    EXPECT_EQ(SceneHandler::GetSceneLoadParameterNextScene<int>("LevelIndex", 0), 0);

    // A value of another type is an error and the default, not a crash.
    EXPECT_EQ(SceneHandler::GetSceneLoadParameter<std::string>("LevelIndex", "none"), "none");
    EXPECT_TRUE(
        Logs().Contains("Scene load parameter LevelIndex holds a value of another type", engine::LogLevel::Error));

    // Nothing was set for Game, and its empty set replaces the one of Menu: AfterWin is gone
    // without being cleared by hand.
    SwitchTo(SceneType::Game);
    EXPECT_FALSE(SceneHandler::GetSceneLoadParameter<bool>("AfterWin", false));
}

TEST_F(SceneHandlerTest, ConfigurationValuesChangeOnlyAtASceneSwitch) {
    ConfigSystem::AddConfigValueProvider([](ConfigKey key) -> std::optional<std::string> {
        if (key == ConfigKey::SagaStartLevel) return "3";
        return std::nullopt;
    });
    EXPECT_EQ(ConfigSystem::GetInt(ConfigKey::SagaStartLevel), 3);
    ConfigSystem::AddConfigValueProvider([](ConfigKey key) -> std::optional<std::string> {
        if (key == ConfigKey::SagaStartLevel) return "9";  // a remote value arriving mid-scene
        return std::nullopt;
    });
    EXPECT_EQ(ConfigSystem::GetInt(ConfigKey::SagaStartLevel), 3);
    SwitchTo(SceneType::Menu);
    // Both providers answer for this key. Getting 9 shows that the switch takes the values anew
    // and that the provider added later wins.
    EXPECT_EQ(ConfigSystem::GetInt(ConfigKey::SagaStartLevel), 9);
}

// A switch the engine refuses leaves the scene on screen as it was: still the
// current one, its parameters kept, nothing told to unload, no button blocked.
TEST_F(SceneHandlerTest, SwitchThatTheEngineRefusesLeavesTheCurrentSceneAsItWas) {
    SwitchTo(SceneType::Menu);
    // The 4 travels with the switch to Game and becomes current there, while the 7 set afterwards
    // stays pending. The two numbers let the checks below tell the current set from the collected
    // one.
    SceneHandler::SetSceneLoadParameter("LevelIndex", 4);
    SwitchTo(SceneType::Game);
    SceneHandler::SetSceneLoadParameter("LevelIndex", 7);
    Record();
    // None is no scene that can be loaded. The refusal comes within the call, so no frame is
    // needed before the checks that follow.
    SceneHandler::LoadScene(SceneType::None, "debug", true);
    EXPECT_FALSE(SceneHandler::IsSceneLoadInProgress());
    EXPECT_TRUE(NuboButton::InputBlockers().empty());
    EXPECT_TRUE(Logs().Contains("Scene None could not be loaded", engine::LogLevel::Error));
    TickFrames(3);
    // The message after the assertion is evaluated just on failure, so front() is not called on an
    // empty list.
    EXPECT_TRUE(events.empty()) << events.front();
    EXPECT_EQ(SceneHandler::GetCurrentScene(), SceneType::Game);
    EXPECT_EQ(SceneHandler::GetPreviousScene(), SceneType::Menu);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().GetName(), "Game");
    EXPECT_EQ(SceneHandler::GetSceneLoadParameter<int>("LevelIndex", -1), 4);
    EXPECT_EQ(SceneHandler::GetSceneLoadParameterNextScene<int>("LevelIndex", -1), 7);
    // The next switch works and carries what was collected for it.
    SwitchTo(SceneType::Menu);
    EXPECT_EQ(SceneHandler::GetCurrentScene(), SceneType::Menu);
    EXPECT_EQ(SceneHandler::GetPreviousScene(), SceneType::Game);
    EXPECT_EQ(SceneHandler::GetSceneLoadParameter<int>("LevelIndex", -1), 7);
}

TEST_F(SceneHandlerTest, TransitionWithoutAnimatorCompletesAtOnce) {
    auto* object = engine::GameObject::Create("BareTransition");
    auto* transition = object->AddComponent<SceneTransition>();
    int completions = 0;
    // The object has no animator that could report the end of an animation. The callback must then
    // run inside Appear(), or a switch waiting for it would hang.
    transition->Appear([&] { ++completions; });
    EXPECT_EQ(completions, 1);
    transition->Appear([&] { ++completions; });  // already active: at once
    EXPECT_EQ(completions, 2);
    EXPECT_TRUE(Logs().Contains("no \"Appear\" animation state", engine::LogLevel::Error));
}

}  // namespace
}  // namespace quorlin
