/*
 * Runs ScreenManager through a start-up and scene loads on screen templates the fixture writes
 * itself, and checks stacking, sorting, full-screen hiding, completions, creation in advance and
 * analytics. The fixture installs its resources first, then runs the start-up, enters Menu and
 * only then subscribes to the screen events, so a test begins with an empty event list. Tests open
 * screens by ScreenType, fetch the instance by object name through Screen(), and compare its
 * counters, the canvases, the recorded events and the log. SwitchTo() has to be used for a scene
 * change whenever MainShown() is read afterwards, because it also rebuilds the main canvases.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Automation.h"
#include "engine/Canvas.h"
#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "game/Modules/StartupHookRunner.h"
#include "game/Modules/UI/OnCompleteScreen.h"
#include "game/Modules/UI/ScreenManager.h"
#include "game/Modules/Utility/SceneHandler/SceneHandler.h"
#include "tests/support/AppFixture.h"
#include "tests/support/QuietFirstScene.h"
#include "tests/support/RecordingAnalyticsPlatform.h"

namespace quorlin {
namespace {

namespace fs = std::filesystem;

// Counts how often its hooks run.
class CountingScreen : public OnCompleteScreen {
public:
    // Stays 0 while a screen is merely created in advance and goes to 1 at its first opening;
    // reopening the same instance leaves it at 1.
    int prepareOnce = 0;
    int prepare = 0;
    void PrepareOnce() override { ++prepareOnce; }
    // Counts, then hands the parameters on, so the completion handling of OnCompleteScreen still
    // takes place.
    void Prepare(const std::shared_ptr<BaseScreenParameters>& parameters) override {
        ++prepare;
        OnCompleteScreen::Prepare(parameters);
    }
};

class ScreenManagerTest : public test::AppFixture {
protected:
    std::shared_ptr<test::RecordingAnalyticsPlatform> analytics;
    // Belongs to the scene that was current when SwitchTo() last ran, and is replaced there after
    // each load.
    std::vector<engine::Canvas*> mainCanvases;
    // Texts such as "opened ShopScreen", in the order the two subscriptions deliver them.
    std::vector<std::string> events;
    // Declared after events and so destroyed before it; the callbacks held here write to that
    // vector.
    engine::Subscriptions subscriptions;

    // The order matters. The templates must be in place before the start-up reads resources, and
    // CountingScreen must be registered before Menu is entered, because RewardScreen is built from
    // its template during that scene change.
    void SetUp() override {
        AppFixture::SetUp();
        WriteResources();
        StartupHookRunner::RunBeforeFirstScene({quorlin::test::kStartupRoadHook});
        engine::ComponentFactory::Register<CountingScreen>("CountingScreen");
        analytics = test::AddRecordingPlatform();
        quorlin::test::LoadQuietFirstScene();
        TickFrames(1);
        SwitchTo(SceneType::Menu);
        // Subscribed after the switch to Menu, so nothing from the start-up or the first scenes
        // gets into events.
        subscriptions.Add(ScreenManager::OnScreenOpened().Subscribe(
            [this](ScreenType t) { events.push_back("opened " + std::string(ScreenTypeName(t))); }));
        subscriptions.Add(ScreenManager::OnScreenClosed().Subscribe(
            [this](ScreenType t) { events.push_back("closed " + std::string(ScreenTypeName(t))); }));
    }
    void TearDown() override {
        // The root points into this test's data directory, so it is let go before the base fixture
        // tears down.
        engine::Resources::SetRoot({});
        AppFixture::TearDown();
    }

    // The shipped resources and a few screens of this test.
    void WriteResources() {
        const fs::path root = DataDir() / "resources";
        // Copies from the root in use now, so this has to come before SetRoot below. The files
        // written afterwards replace shipped ones of the same name.
        fs::copy(engine::Resources::Root(), root, fs::copy_options::recursive);
        fs::create_directories(root / "Screens");
        // This program runs without the backend: its start-up retries the
        // country lookup, and its retry popup must not join these screens.
        fs::remove(root / "Screens" / "ConnectionProblemsScreenInitial.json");
        // Writes a template of one object holding a RectTransform and the given component. File
        // and object share the name, which is what lets Screen() find the instance: "ShopScreen"
        // gives Screens/ShopScreen.json with an object called ShopScreen.
        auto screen = [&](const std::string& name, const std::string& type) {
            std::ofstream(root / "Screens" / (name + ".json"))
                << R"({"name": ")" << name << R"(", "components": [{"type": "RectTransform"}, {"type": ")" << type
                << R"("}]})";
        };
        screen("SettingsScreen", "CountingScreen");
        screen("ShopScreen", "CountingScreen");
        screen("RewardScreen", "CountingScreen");
        screen("LifeScreen", "CountingScreen");
        screen("RateUsScreen", "CountingScreen");
        screen("ProfileScreen", "Image");  // no screen on it
        // A screen with a nested canvas drawn 5 above the screen.
        std::ofstream(root / "Screens" / "QuitScreen.json") << R"({"name": "QuitScreen",
            "components": [{"type": "RectTransform"}, {"type": "CountingScreen"}, {"type": "ScreenSortingHandler"}],
            "children": [{"name": "Glow", "components": [{"type": "RectTransform"}, {"type": "Canvas"},
                                                          {"type": "ScreenSortingFixer", "sortingOffset": 5}]}]})";
        // The lower-case "rewardscreen" matters: creation in advance matches names in any case,
        // the full-screen rule does not, and one test checks both. SettingsScreen has no entry and
        // counts as not full-screen.
        std::ofstream(root / "ScreenData.json") << R"({"Items": [
            {"Name": "ShopScreen", "PrewarmScenes": 0, "IsFullScreen": true},
            {"Name": "rewardscreen", "PrewarmScenes": 3, "IsFullScreen": true},
            {"Name": "LifeScreen", "PrewarmScenes": 1, "IsFullScreen": false}]})";
        std::ofstream(root / "LocalScreenData.json") << R"({"Items": []})";
        engine::Resources::SetRoot(root);
    }

    // Loads the scene to its end, then builds a main interface in it. The canvases are made after
    // the load so that they belong to the new scene.
    void SwitchTo(SceneType type) {
        SceneHandler::LoadScene(type, "test", true);
        // The limit of 600 frames turns a load that never ends into a failed assertion instead of
        // a hang.
        for (int i = 0; i < 600 && SceneHandler::IsSceneLoadInProgress(); ++i) TickFrames(1);
        ASSERT_FALSE(SceneHandler::IsSceneLoadInProgress());
        // The scene's main interface: two canvases under the tagged object.
        auto* holder = engine::GameObject::Create("MainCanvas");
        holder->SetTag("MainCanvas");
        // One canvas sits on the tagged object and one on its child, so hiding must reach nested
        // canvases as well.
        mainCanvases = {holder->AddComponent<engine::Canvas>(),
                        engine::GameObject::Create("Hud", holder->GetTransform())->AddComponent<engine::Canvas>()};
    }

    // A screen instance of this scene, open or made in advance.
    CountingScreen* Screen(const std::string& name) {
        // The argument true takes in inactive objects; without it a screen made in advance but not
        // yet opened would not be found.
        for (auto* screen : engine::GameObject::FindObjectsOfType<CountingScreen>(true))
            if (screen->GetGameObject()->GetName() == name) return screen;
        return nullptr;
    }
    // A single disabled canvas gives false; true needs both enabled.
    bool MainShown() const {
        for (auto* c : mainCanvases)
            if (!c->IsEnabled()) return false;
        return true;
    }
};

TEST_F(ScreenManagerTest, ScreensStackAndSortFromTwentyInStepsOfTen) {
    ASSERT_TRUE(ScreenManager::ShowScreen(ScreenType::SettingsScreen, "custom", "menu"));
    ASSERT_TRUE(ScreenManager::ShowScreen(ScreenType::RateUsScreen));
    auto* settings = Screen("SettingsScreen");
    auto* rateUs = Screen("RateUsScreen");
    ASSERT_TRUE(settings && rateUs);
    EXPECT_EQ(settings->BaseSortingOrder, 20);
    EXPECT_EQ(rateUs->BaseSortingOrder, 30);
    auto* canvas = rateUs->GetComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->GetSortingLayerName(), "Screens");
    EXPECT_EQ(canvas->GetSortingOrder(), 30);
    EXPECT_TRUE(canvas->GetOverrideSorting());
    EXPECT_EQ(ScreenManager::GetActiveScreenCount(), 2);

    // Opening an open screen again brings it to the front.
    ScreenManager::ShowScreen(ScreenType::SettingsScreen);
    // The reopened screen does not get its 20 back: with RateUsScreen at 30 it takes the next
    // step, 40. The count stays at 2 because no second instance is stacked.
    EXPECT_EQ(settings->BaseSortingOrder, 40);
    EXPECT_TRUE(Logs().Contains("SettingsScreen Screen is already open!", engine::LogLevel::Error));
    EXPECT_EQ(ScreenManager::GetActiveScreenCount(), 2);

    settings->HideScreen("close_button");
    rateUs->HideScreen();
    EXPECT_FALSE(ScreenManager::isAnyPanelOpen());
    ScreenManager::ShowScreen(ScreenType::RateUsScreen);
    // With every screen closed the numbering starts again at 20 rather than going on from 40.
    EXPECT_EQ(rateUs->BaseSortingOrder, 20);
    EXPECT_EQ(rateUs->prepareOnce, 1);  // once per instance
    EXPECT_EQ(rateUs->prepare, 2);

    EXPECT_EQ(events,
              (std::vector<std::string>{"opened SettingsScreen", "opened RateUsScreen", "opened SettingsScreen",
                                        "closed SettingsScreen", "closed RateUsScreen", "opened RateUsScreen"}));
    const auto opens = analytics->Named("popup_open");
    const auto closes = analytics->Named("popup_close");
    // Four openings, since bringing the open SettingsScreen to the front is reported as an opening
    // too.
    ASSERT_EQ(opens.size(), 4u);
    ASSERT_EQ(closes.size(), 2u);
    EXPECT_EQ(opens[0].parameters.TryGet("popup_name")->ToString(), "SettingsScreen");
    EXPECT_EQ(opens[0].parameters.TryGet("popup_scene")->ToString(), "Menu");
    EXPECT_EQ(opens[0].parameters.TryGet("custom")->ToString(), "custom");
    EXPECT_EQ(opens[0].parameters.TryGet("source")->ToString(), "menu");
    EXPECT_EQ(opens[0].parameters.TryGet("popup_id")->ToString().size(), 36u);
    // The closing carries the id of the first opening, even though the screen was opened again in
    // between.
    EXPECT_EQ(closes[0].parameters.TryGet("popup_id")->ToString(), opens[0].parameters.TryGet("popup_id")->ToString());
    EXPECT_EQ(closes[0].parameters.TryGet("close_type")->ToString(), "close_button");
    EXPECT_EQ(closes[1].parameters.TryGet("close_type")->ToString(), "");
    EXPECT_TRUE(closes[0].parameters.TryGet("average_fps")->Is<int>());
}

TEST_F(ScreenManagerTest, SortingFixersDrawAboveTheirScreen) {
    ScreenManager::ShowScreen(ScreenType::SettingsScreen);
    ScreenManager::ShowScreen(ScreenType::QuitScreen);
    auto* glow = engine::GameObject::Find("Glow");
    ASSERT_NE(glow, nullptr);
    auto* canvas = glow->GetComponent<engine::Canvas>();
    // SettingsScreen takes 20 and QuitScreen 30; the offset of 5 puts the nested canvas at 35.
    EXPECT_EQ(canvas->GetSortingOrder(), 35);
    EXPECT_EQ(canvas->GetSortingLayerName(), "Screens");
    EXPECT_TRUE(canvas->GetOverrideSorting());
}

TEST_F(ScreenManagerTest, FullScreenScreensHideTheMainInterfaceUntilTheLastCloses) {
    ScreenManager::ShowScreen(ScreenType::ShopScreen);
    auto* shop = Screen("ShopScreen");
    ASSERT_NE(shop, nullptr);
    EXPECT_FALSE(MainShown());
    ScreenManager::ShowScreen(ScreenType::SettingsScreen);  // not full-screen
    Screen("SettingsScreen")->HideScreen();
    // Closing the screen on top must not bring the interface back while the full-screen shop is
    // still open below it.
    EXPECT_FALSE(MainShown());
    shop->HideScreen();
    EXPECT_TRUE(MainShown());

    // Opened twice, closed once: the interface comes back.
    ScreenManager::ShowScreen(ScreenType::ShopScreen);
    ScreenManager::ShowScreen(ScreenType::ShopScreen);
    shop->HideScreen();
    EXPECT_TRUE(MainShown());
    EXPECT_FALSE(ScreenManager::isAnyPanelOpen());

    // A second hide of a closed screen changes nothing.
    shop->HideScreen();
    EXPECT_EQ(ScreenManager::GetActiveScreenCount(), 0);
    EXPECT_EQ(analytics->Named("popup_close").size(), 3u);  // shop, settings, shop
    // Opening one screen must now count as exactly 1; had the extra hide been counted, the total
    // would come out lower.
    ScreenManager::ShowScreen(ScreenType::SettingsScreen);
    EXPECT_EQ(ScreenManager::GetActiveScreenCount(), 1);
}

TEST_F(ScreenManagerTest, NoCompletionIsLeftWaiting) {
    int completions = 0;
    // Asked for during a scene load: not opened, the completion still runs.
    SceneHandler::LoadScene(SceneType::Game, "test", true);
    EXPECT_FALSE(ScreenManager::ShowScreen(ScreenType::SettingsScreen, [&] { ++completions; }));
    EXPECT_EQ(completions, 1);
    // The load has to finish first, or the next openings would be refused because of it and not
    // because of their templates.
    for (int i = 0; i < 600 && SceneHandler::IsSceneLoadInProgress(); ++i) TickFrames(1);

    // Missing template, or one without a screen.
    EXPECT_FALSE(ScreenManager::ShowScreen(ScreenType::ProfileScreen, [&] { ++completions; }));
    EXPECT_FALSE(ScreenManager::ShowScreen(ScreenType::LeagueLeaderboardScreen, [&] { ++completions; }));
    EXPECT_EQ(completions, 3);
    EXPECT_TRUE(Logs().Contains("Screens/LeagueLeaderboardScreen", engine::LogLevel::Error));

    // Open when the scene goes: dropped without a closing, the completion runs once.
    ASSERT_TRUE(ScreenManager::ShowScreen(ScreenType::SettingsScreen, [&] { ++completions; }));
    // Drops the "opened" entry, so an empty list after the switch proves that no closing was
    // announced.
    events.clear();
    SwitchTo(SceneType::Menu);
    EXPECT_EQ(completions, 4);
    EXPECT_TRUE(events.empty());  // no OnScreenClosed
    // Analytics still gets a popup_close for the dropped screen, with an empty close type.
    EXPECT_EQ(analytics->Last("popup_close")->parameters.TryGet("close_type")->ToString(), "");
    EXPECT_EQ(ScreenManager::GetActiveScreenCount(), 0);

    // A screen that completes itself runs the action once.
    ASSERT_TRUE(ScreenManager::ShowScreen(ScreenType::SettingsScreen, [&] { ++completions; }));
    // Looked up after the switch, because the earlier instance went with its scene.
    auto* settings = Screen("SettingsScreen");
    ASSERT_NE(settings, nullptr);
    settings->TriggerOnComplete();
    settings->TriggerOnComplete();
    EXPECT_EQ(completions, 5);
}

TEST_F(ScreenManagerTest, ScreensAreCreatedInAdvanceBySceneRuleAndDecider) {
    // Entering Menu (2): "rewardscreen" (3, any case) is made hidden; LifeScreen (1) is not.
    auto* reward = Screen("RewardScreen");
    ASSERT_NE(reward, nullptr);
    EXPECT_FALSE(reward->GetGameObject()->ActiveSelf());
    // Creation in advance does not prepare the screen; that waits for the first opening, checked
    // at the end of this test.
    EXPECT_EQ(reward->prepareOnce, 0);
    EXPECT_EQ(Screen("LifeScreen"), nullptr);

    std::vector<std::string> asked;
    ScreenManager::AddPrewarmDecider(ScreenType::LifeScreen, [&](ScreenType, SceneType scene) {
        asked.emplace_back(SceneTypeName(scene));
        return scene == SceneType::Game;
    });
    // A second decider for the same screen is refused and the first stays in charge, as the
    // recorded question below shows.
    ScreenManager::AddPrewarmDecider(ScreenType::LifeScreen, [](ScreenType, SceneType) { return true; });
    EXPECT_TRUE(Logs().Contains("already registered", engine::LogLevel::Error));
    SwitchTo(SceneType::Game);
    // Asked once, for Game alone: Menu was entered before the decider was registered.
    EXPECT_EQ(asked, std::vector<std::string>{"Game"});
    ASSERT_NE(Screen("LifeScreen"), nullptr);
    EXPECT_FALSE(Screen("LifeScreen")->GetGameObject()->ActiveSelf());

    // The name differs in case: made in advance, but not full-screen.
    ScreenManager::ShowScreen(ScreenType::RewardScreen);
    EXPECT_TRUE(MainShown());
    EXPECT_EQ(Screen("RewardScreen")->prepareOnce, 1);
}

TEST_F(ScreenManagerTest, CompletionScreenRefusesOtherParameters) {
    int completions = 0;
    // Parameters of a type the completion screen cannot use. The counter shows that they are told
    // of the drop, so a caller is not left waiting after a refusal.
    struct OtherParameters : BaseScreenParameters {
        int* count;
        explicit OtherParameters(int* c) : count(c) {}
        void OnScreenDropped() override { ++*count; }
    };
    ScreenManager::ShowScreen(ScreenType::SettingsScreen, std::make_shared<OtherParameters>(&completions));
    EXPECT_TRUE(Logs().Contains("needs OnCompleteScreenParameters", engine::LogLevel::Error));
    EXPECT_EQ(completions, 1);
}

TEST_F(ScreenManagerTest, AutomationSeesTheOpenScreensBottomFirstUntilTheSceneGoes) {
    using Names = std::vector<std::string>;
    EXPECT_EQ(engine::Automation::OpenScreens(), Names{});
    ASSERT_TRUE(ScreenManager::ShowScreen(ScreenType::SettingsScreen));
    ASSERT_TRUE(ScreenManager::ShowScreen(ScreenType::RateUsScreen));
    EXPECT_EQ(engine::Automation::OpenScreens(), (Names{"SettingsScreen", "RateUsScreen"}));
    // Hides the lower of the two, so the list must lose its first entry and keep the screen on
    // top.
    Screen("SettingsScreen")->HideScreen();
    EXPECT_EQ(engine::Automation::OpenScreens(), Names{"RateUsScreen"});
    // Nothing hides RateUsScreen here; the scene change alone has to empty the list.
    SwitchTo(SceneType::Game);
    EXPECT_EQ(engine::Automation::OpenScreens(), Names{});
}

}  // namespace
}  // namespace quorlin
