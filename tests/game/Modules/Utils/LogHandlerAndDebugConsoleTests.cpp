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
#include "engine/Transform.h"
#include "game/Modules/StartupHookRunner.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "game/Modules/Utility/Initializer/Initializer.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"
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

}  // namespace
}  // namespace quorlin
