#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "game/Modules/StartupHookRunner.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "game/Modules/Utility/Initializer/Initializer.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"
#include "game/Modules/Utility/RemoteConfig/RemoteConfigHelper.h"
#include "game/Modules/Utils/NuboLogHandler.h"
#include "game/Modules/Utils/SRDebug/SRInitter.h"
#include "game/Modules/Utils/SRDebug/SROptions.h"
#include "sdk/DebugConsole/DebugConsole.h"
#include "tests/support/AppFixture.h"
#include "tests/support/QuietFirstScene.h"
#include "tests/support/RecordingAnalyticsPlatform.h"

namespace quorlin {
namespace {

// What the engine's handler would have written, as the log handler hands it on.
class RecordingHandler final : public engine::ILogHandler {
public:
    void LogFormat(engine::LogLevel level, const std::string& message) override {
        lines.push_back(std::string(engine::LogLevelName(level)) + ": " + message);
    }
    void LogException(const std::exception& exception, std::string_view) override {
        if (throwOnException) throw std::runtime_error("the system log is full");
        lines.push_back(std::string("Exception: ") + exception.what());
    }
    std::vector<std::string> lines;
    bool throwOnException = false;
};

class NuboLogHandlerTest : public test::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        engine::Log::SetLogHandler(system);
        analytics = test::AddRecordingPlatform();
        NuboLogHandler::Init();
    }
    std::shared_ptr<RecordingHandler> system = std::make_shared<RecordingHandler>();
    std::shared_ptr<test::RecordingAnalyticsPlatform> analytics;
};

TEST_F(NuboLogHandlerTest, OnlyErrorsAndExceptionsReachTheLogAndExceptionsReachAnalytics) {
    NuboLogHandler::Init();  // a second installation changes nothing
    engine::Log::Info("loaded");
    engine::Log::Warning("slow frame");
    engine::Log::Error("no level text");
    engine::Log::Exception(std::runtime_error("bad index"), "reading the board");
    EXPECT_EQ(system->lines, (std::vector<std::string>{"Error: no level text", "Exception: bad index"}));
    // Analytics hears of it on the main thread, in the next dispatcher step.
    EXPECT_TRUE(analytics->exceptions.empty());
    TickFrames(1);
    EXPECT_EQ(analytics->exceptions, std::vector<std::string>{"bad index"});
    // Those who watch everything still see the warning.
    EXPECT_TRUE(Logs().Contains("slow frame", engine::LogLevel::Warning));
}

TEST_F(NuboLogHandlerTest, AnExceptionLoggedOnAnotherThreadReachesAnalyticsOnTheMainThread) {
    std::thread worker([] { engine::Log::Exception(std::runtime_error("socket closed"), "HTTP worker"); });
    worker.join();
    EXPECT_TRUE(analytics->exceptions.empty());
    TickFrames(1);
    EXPECT_EQ(analytics->exceptions, std::vector<std::string>{"socket closed"});
}

TEST_F(NuboLogHandlerTest, AFailingReportIsLoggedOnceAndTheProgramGoesOn) {
    system->throwOnException = true;
    engine::Log::Exception(std::runtime_error("bad index"));
    TickFrames(1);
    ASSERT_EQ(system->lines.size(), 1u);
    EXPECT_EQ(system->lines[0],
              "Error: Exception caught while logging exception (to avoid infinite loop):\n the system log is full");
    EXPECT_TRUE(analytics->exceptions.empty());
    engine::Log::Error("still logging");
    EXPECT_EQ(system->lines.back(), "Error: still logging");
}

// Starts as the program does, up to the configuration; the console's own
// start-up hook runs after the first scene.
class DebugConsoleTest : public test::AppFixture {
protected:
    void Start(const char* srDebugEnabled, bool forced) {
        Restart();
        SRInitter::SetForcedOn(forced);
        StartupHookRunner::RunBeforeFirstScene({test::kStartupRoadHook});
        // As a remote value would: asked before the built-in files, which
        // come with the configuration item.
        Initializer::RegisterInitializationCompleteCallback(InitializableType::Config, [srDebugEnabled] {
            ConfigSystem::AddConfigValueProvider([srDebugEnabled](ConfigKey key) -> std::optional<std::string> {
                if (key == ConfigKey::SRDebugEnabled) return srDebugEnabled;
                return std::nullopt;
            });
        });
        StartupHookRunner::RunAfterFirstScene();
        Initializer::Initialize([] {});
        for (int i = 0; i < 30 && !Initializer::IsInitCompleted(InitializableType::Config); ++i) TickFrames(1);
        ASSERT_TRUE(Initializer::IsInitCompleted(InitializableType::Config));
    }
    void TearDown() override {
        SRInitter::SetForcedOn(false);
        AppFixture::TearDown();
    }
    static std::string Run(const std::string& name, const std::string* value = nullptr) {
        std::string answer;
        sdk::DebugConsole::Run(name, value, answer);
        return answer;
    }
};

TEST_F(DebugConsoleTest, TheConsoleStartsOnlyInADevelopmentBuildAndOnlyWhenAsked) {
    struct Case {
        const char* srDebugEnabled;
        bool forced;
        bool asked;
    };
    const Case cases[] = {
        {"false", false, false}, {"true", false, true}, {"True", false, false}, {"false", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.srDebugEnabled) + (c.forced ? " forced" : ""));
        Start(c.srDebugEnabled, c.forced);
        // A release never has one, whatever a remote value says.
        const bool started = c.asked && engine::Application::IsDevelopmentBuild();
        EXPECT_EQ(SRInitter::IsInitialized(), started);
        EXPECT_EQ(sdk::DebugConsole::IsInitialized(), started);
        EXPECT_EQ(sdk::DebugConsole::IsTriggerEnabled(), started);
        std::string answer;
        EXPECT_EQ(sdk::DebugConsole::Run("LevelIndex", nullptr, answer), started) << answer;
        // Closed or absent, F12 shows it only when it runs.
        engine::Input::FeedKeyDown(engine::KeyCode::F12);
        TickFrames(1);
        engine::Input::FeedKeyUp(engine::KeyCode::F12);
        EXPECT_EQ(sdk::DebugConsole::IsShown(), started);
    }
}

// The loading screen may start the start-up graph (and the configuration
// item complete at once) before the hooks after the first scene run, as on a
// start with a kept country answer and consent: the console still starts.
TEST_F(DebugConsoleTest, TheConsoleStartsWhenTheConfigurationWasReadBeforeItsHook) {
    if (!engine::Application::IsDevelopmentBuild()) GTEST_SKIP() << "a release has no debug console";
    SRInitter::SetForcedOn(true);
    StartupHookRunner::RunBeforeFirstScene({test::kStartupRoadHook});
    Initializer::Initialize([] {});
    for (int i = 0; i < 30 && !Initializer::IsInitCompleted(InitializableType::Config); ++i) TickFrames(1);
    ASSERT_TRUE(Initializer::IsInitCompleted(InitializableType::Config));
    EXPECT_FALSE(SRInitter::IsInitialized());
    StartupHookRunner::RunAfterFirstScene();
    EXPECT_TRUE(SRInitter::IsInitialized());
    EXPECT_TRUE(sdk::DebugConsole::IsInitialized());
    std::string answer;
    EXPECT_TRUE(sdk::DebugConsole::Run("LevelIndex", nullptr, answer)) << answer;
}

TEST_F(DebugConsoleTest, OptionsReadAndWriteWhatTheGameStores) {
    if (!engine::Application::IsDevelopmentBuild()) GTEST_SKIP() << "a release has no debug console";
    Start("true", false);
    const std::string eighteen = "18", on = "true", bad = "yes", word = "x";
    EXPECT_EQ(Run("LevelIndex", &eighteen), "LevelIndex = 18");
    EXPECT_EQ(LevelHelper::GetLevelIndex(), 18);
    EXPECT_EQ(Run("Level"), "Level = 18");
    EXPECT_EQ(Run("LevelFolder"), "LevelFolder = -1");
    EXPECT_EQ(Run("FPSCounterEnabled", &on), "FPSCounterEnabled = true");
    EXPECT_TRUE(PersistenceManager::Get(SROptions::PersistedTypes::FPSEnabled));
    EXPECT_EQ(Run("ForceBotIDsToShown"), "ForceBotIDsToShown = false");
    EXPECT_EQ(Run("ForceBotIDsToShown", &bad), "\"ForceBotIDsToShown\" is a switch: true or false");
    EXPECT_EQ(Run("LevelIndex", &word), "\"LevelIndex\" is a whole number");
    EXPECT_EQ(LevelHelper::GetLevelIndex(), 18);
    EXPECT_EQ(Run("Win", &on), "\"Win\" is an action and takes no value");
    EXPECT_EQ(Run("Win"), "Win run");  // no level running: nothing to win
    EXPECT_EQ(Run("Jump"), "the debug console has no option \"Jump\"");

    // The panel lists every option by category and shows the values set.
    sdk::DebugConsole::Show();
    auto* panel = engine::GameObject::Find("SRDebugger");
    ASSERT_NE(panel, nullptr);
    EXPECT_NE(panel->GetTransform()->Find("Panel/Options/LevelIndex"), nullptr);
    EXPECT_NE(panel->GetTransform()->Find("Panel/Options/Coins"), nullptr);
    sdk::DebugConsole::Hide();
    EXPECT_FALSE(sdk::DebugConsole::IsShown());
}

float Top(engine::GameObject* go) {
    engine::Vector3 corners[4];
    go->GetComponent<engine::RectTransform>()->GetWorldCorners(corners);
    return corners[1].y;
}
float Bottom(engine::GameObject* go) {
    engine::Vector3 corners[4];
    go->GetComponent<engine::RectTransform>()->GetWorldCorners(corners);
    return corners[0].y;
}

// The configuration's options report by logging; the panel shows what the
// last action logged, in a box of its own over the foot of the panel, and
// every option row still fits above it, however many options there are.
TEST_F(DebugConsoleTest, TheConfigSystemOptionsShowTheRemoteStateAndEveryRowFitsThePanel) {
    if (!engine::Application::IsDevelopmentBuild()) GTEST_SKIP() << "a release has no debug console";
    Start("true", false);
    std::vector<std::string> configOptions;
    for (const auto& o : sdk::DebugConsole::Options())
        if (o.Category == "Config System") configOptions.push_back(o.Name);
    EXPECT_EQ(configOptions, (std::vector<std::string>{"DebugConfigValues", "DebugRemoteDetails",
                                                       "DebugRemoteConfigDetails", "DebugAbTests"}));

    struct Case {
        const char* option;
        std::vector<std::string> logged;
    };
    const Case cases[] = {
        {"DebugConfigValues", {"SRDebugEnabled: true", "LevelFolder: "}},
        {"DebugRemoteDetails", {RemoteConfigHelper::GetRemoteDetails()}},
        {"DebugRemoteConfigDetails",
         {"Remote Config Debug:\nLast successful fetch: ", "\nStatus: ", "\nLocker enabled: False\n",
          "\nRemote Config Cache:\n"}},
        {"DebugAbTests", {"No AB Tests found"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        Logs().Clear();
        EXPECT_EQ(Run(c.option), std::string(c.option) + " run");
        for (const std::string& text : c.logged) EXPECT_TRUE(Logs().Contains(text)) << Logs().AllText();
    }

    // More options than the panel's height holds at full size.
    for (int i = 0; i < 8; ++i) {
        sdk::DebugConsole::Option extra;
        extra.Name = "Extra" + std::to_string(i);
        extra.Category = "More";
        extra.Invoke = [] {};
        sdk::DebugConsole::AddOption(extra);
    }
    sdk::DebugConsole::Show();
    auto* root = engine::GameObject::Find("SRDebugger");
    ASSERT_NE(root, nullptr);
    const float panelBottom = Bottom(root->GetTransform()->Find("Panel")->GetGameObject());
    auto find = [root](const std::string& path) { return root->GetTransform()->Find("Panel/Options/" + path); };
    // The last action's output, with every row above it.
    ASSERT_NE(find("Output"), nullptr);
    EXPECT_EQ(find("Output/Text")->GetGameObject()->GetComponent<engine::Text>()->GetText(), "No AB Tests found");
    const float outputTop = Top(find("Output")->GetGameObject());
    EXPECT_GE(outputTop, panelBottom);
    EXPECT_GE(Bottom(find("Extra7")->GetGameObject()), outputTop);

    // A tap puts the output away; the rows take the whole panel again.
    ASSERT_TRUE(TapImage(find("Output")->GetGameObject()));
    TickFrames(1);
    EXPECT_EQ(find("Output"), nullptr);
    EXPECT_TRUE(sdk::DebugConsole::IsShown());
    EXPECT_LT(Bottom(find("Extra7")->GetGameObject()), outputTop);
    EXPECT_GE(Bottom(find("Extra7")->GetGameObject()), panelBottom);

    // An action run while the panel is open shows its lines in the next frame.
    EXPECT_EQ(Run("DebugRemoteConfigDetails"), "DebugRemoteConfigDetails run");
    TickFrames(1);
    ASSERT_NE(find("Output/Text"), nullptr);
    const std::string shown = find("Output/Text")->GetGameObject()->GetComponent<engine::Text>()->GetText();
    EXPECT_EQ(shown.rfind("Remote Config Debug:\nLast successful fetch: ", 0), 0u) << shown;
}

}  // namespace
}  // namespace quorlin
