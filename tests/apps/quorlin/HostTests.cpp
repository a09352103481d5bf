/*
 * Tests the host from its script parser up to the built program. Some tests call RunHost with a
 * script file and judge the exit code, the log and the files left in the data folder; others play
 * a script through ScriptRunner against objects built in the test, one BeforeFrame call ahead of
 * each ticked frame. Both ways depend on ParseScript, whose results and error texts are checked on
 * their own. Further tests feed SDL events to HostEvents and compare draw lists or rendered pixels
 * with the scene. An exit code of 0 means the script passed, 1 that it failed and 2 that the input
 * was refused.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>

#include <sys/wait.h>

#include <csignal>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "apps/quorlin/DrawList.h"
#include "apps/quorlin/Host.h"
#include "apps/quorlin/HostEvents.h"
#include "apps/quorlin/HostRenderer.h"
#include "apps/quorlin/HostScript.h"
#include "engine/Application.h"
#include "engine/Automation.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/ChangeCounter.h"
#include "engine/Clock.h"
#include "engine/DelayedCall.h"
#include "engine/GameObject.h"
#include "engine/GraphicRaycaster.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/InputField.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/Text.h"
#include "game/Game/BoardAutomation.h"
#include "tests/support/AppFixture.h"
#include "tests/support/BackendFixture.h"
#include "tests/support/BoardHost.h"

namespace quorlin::host {
namespace {

using GridPos = Level::GridPos;

// Runs the host in this process, headless, in a data folder, with a script.
int RunHostScript(const std::filesystem::path& dataDir, const std::string& script, std::vector<std::string> extra) {
    const std::string file = (dataDir / "script.txt").string();
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // RunHost opens the file.
    std::ofstream(file) << script;
    std::vector<std::string> args{"quorlin", "--headless", "--data-dir", dataDir.string(), "--script", file};
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<const char*> argv;
    // The pointers refer to the strings inside args, so they are collected only once args has its
    // final size; a later insertion could move the strings and leave them dangling.
    for (const auto& a : args) argv.push_back(a.c_str());
    return RunHost(static_cast<int>(argv.size()), argv.data());
}

// On the manual clock, in the fixture's data folder.
class HostRunTest : public test::AppFixture {
protected:
    int RunScript(const std::string& script, std::vector<std::string> extra = {}) {
        // The flag goes in front of the caller's options, so an option with a value, such as
        // --frames 10, keeps the two side by side.
        extra.insert(extra.begin(), "--manual-clock");
        return RunHostScript(DataDir(), script, std::move(extra));
    }
};

// With the backend stand-in, on the real clock: the start-up road waits for
// its answers, which take real time.
class HostRoadTest : public test::BackendFixture {};

TEST_F(HostRoadTest, TheFirstStartGoesFromTheSplashIntoTheGameSceneAndSoDoesTheNext) {
    const std::string script =
        "expect-scene Initial within 5\n"
        "expect-scene Game within 30\n"
        "wait 0.2\n"
        "expect-scene Game\n";
    // The last expect-scene has no time limit and so looks once: after 0.2 seconds the Game scene
    // must still be the active one, not just have appeared for a moment.
    EXPECT_EQ(RunHostScript(DataDir(), script, {}), 0) << Logs().AllText();
    bool asked = false;
    // One request for this path anywhere in the backend's log is enough; its position and the
    // number of requests do not matter.
    for (const auto& line : backend.LogLines()) asked = asked || line.find("/api/v1/location") != std::string::npos;
    EXPECT_TRUE(asked) << "the splash did not ask the backend for the country";
    // The second start on the same data folder.
    Restart();
    EXPECT_EQ(RunHostScript(DataDir(), script, {}), 0) << Logs().AllText();
}

TEST_F(HostRunTest, AScriptSeesTheFirstSceneAndTheLogGoesToTheDataFolder) {
    EXPECT_EQ(RunScript("# the splash scene comes first\n"
                        "wait 0.25\n"
                        "expect-scene Initial within 2\n"
                        "screenshot " +
                        (DataDir() / "shot.png").string() + "\n"),
              0);
    // The log is read after RunHost has returned, so it holds the whole run, from the start line
    // to the script's "done".
    std::ifstream log(DataDir() / "quorlin.log");
    std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("Host: start (headless"), std::string::npos) << text;
    EXPECT_NE(text.find("done"), std::string::npos) << text;
    EXPECT_TRUE(std::filesystem::exists(DataDir() / "shot.png"));
}

TEST_F(HostRunTest, AFailedExpectationEndsTheRunWithAnErrorNamingTheLine) {
    EXPECT_EQ(RunScript("wait 0.1\nexpect-scene Game within 0.5\nscreenshot never.png\n"), 1);
    EXPECT_TRUE(
        Logs().Contains("line 2 (expect-scene Game within 0.5): expected the scene Game, the active scene is Initial",
                        engine::LogLevel::Error))
        << Logs().AllText();
    EXPECT_FALSE(std::filesystem::exists("never.png"));
}

TEST_F(HostRunTest, QuestionsTheProgramCannotAnswerFailClearly) {
    // The first scene holds no board, and SettingsScreen is never opened there (the
    // start-up road may have opened its connection popup by then).
    EXPECT_EQ(RunScript("tap 1 2\n"), 1);
    EXPECT_TRUE(Logs().Contains("line 1 (tap 1 2): the board has no cell at row 1 column 2", engine::LogLevel::Error))
        << Logs().AllText();
    // Without clearing, messages of the first run would stay in the log and could be mistaken for
    // those of the second.
    Logs().Clear();
    EXPECT_EQ(RunScript("wait 0.1\nexpect-screen SettingsScreen\n"), 1);
    EXPECT_TRUE(
        Logs().Contains("line 2 (expect-screen SettingsScreen): expected the screen SettingsScreen to be open; "
                        "open screens: ",
                        engine::LogLevel::Error))
        << Logs().AllText();
}

TEST_F(HostRunTest, ADebugOptionNeedsTheStartedConsole) {
    // The console starts once the configuration is read, on the loading
    // screen; the first scene has not read it yet, and without the backend
    // it never does.
    EXPECT_EQ(RunScript("debug LevelIndex 18\n", {"--debug-console"}), 1);
    EXPECT_TRUE(
        Logs().Contains("line 1 (debug LevelIndex 18): the debug console is not started (a development "
                        "build starts it with SRDebugEnabled or --debug-console",
                        engine::LogLevel::Error))
        << Logs().AllText();
    Logs().Clear();
    EXPECT_EQ(RunScript("debug LevelIndex 18 within 0.5\n", {"--debug-console"}), 1);
    EXPECT_TRUE(Logs().Contains("line 1 (debug LevelIndex 18 within 0.5): the debug console is not started",
                                engine::LogLevel::Error))
        << Logs().AllText();
    EXPECT_TRUE(Logs().Contains("(waited 0.5 s)", engine::LogLevel::Error)) << Logs().AllText();
}

TEST_F(HostRoadTest, ADebugOptionWaitsWithinItsTimeForTheConsoleToStart) {
    // From the first frame on, before the configuration is read.
    EXPECT_EQ(RunHostScript(DataDir(), "debug LevelIndex 18 within 60\n", {"--debug-console"}), 0) << Logs().AllText();
    EXPECT_TRUE(Logs().Contains("line 1: debug LevelIndex = 18")) << Logs().AllText();
}

TEST_F(HostRunTest, AFrameLimitThatCutsTheScriptShortIsAFailure) {
    // Ten frames are used up while the script is still in its five second wait. The second line is
    // never reached, and that must count as a failure although no expectation was proved wrong.
    EXPECT_EQ(RunScript("wait 5\nexpect-scene Initial\n", {"--frames", "10"}), 1);
    EXPECT_TRUE(Logs().Contains("the run ended before the script did", engine::LogLevel::Error));
}

TEST_F(HostRunTest, ABadScriptOrCommandLineIsRefusedBeforeTheGameStarts) {
    EXPECT_EQ(RunScript("wait 1\njump 3\n"), 2);
    EXPECT_TRUE(Logs().Contains("line 2: jump 3: unknown command \"jump\"", engine::LogLevel::Error))
        << Logs().AllText();
    const char* argv[] = {"quorlin", "--frames", "-3"};
    EXPECT_EQ(RunHost(3, argv), 2);
}

#ifdef QUORLIN_HOST_PROGRAM
// The built program, started as scripts/run starts it.
TEST_F(HostRunTest, TheProgramEndsAScriptedRunWithItsOutcome) {
    const std::filesystem::path dir = DataDir();
    // Each name gets its own script, data folder, screenshot and error file, so the runs in this
    // test cannot see each other's results. The paths stand in single quotes because a shell reads
    // the command.
    auto run = [&](const std::string& name, const std::string& script) {
        std::ofstream(dir / (name + ".txt")) << script;
        const std::string command = fmt::format(
            "SDL_VIDEODRIVER=dummy '{}' --headless --manual-clock --data-dir '{}' --script '{}' --screenshot '{}' "
            "2>'{}'",
            QUORLIN_HOST_PROGRAM, (dir / (name + "-data")).string(), (dir / (name + ".txt")).string(),
            (dir / (name + ".png")).string(), (dir / (name + ".err")).string());
        const int status = std::system(command.c_str());
        // std::system returns a wait status, not the exit code, so it has to be unpacked. A
        // program ended by a signal has no exit code and gives -1, which matches none of the
        // expected outcomes.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    auto errors = [&](const std::string& name) {
        std::ifstream in(dir / (name + ".err"));
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    EXPECT_EQ(run("ok", "expect-scene Initial within 5\nwait 0.5\n"), 0) << errors("ok");
    EXPECT_TRUE(std::filesystem::exists(dir / "ok.png"));
    EXPECT_TRUE(std::filesystem::exists(dir / "ok-data" / "quorlin.log"));

    EXPECT_EQ(run("fail", "expect-scene Initial within 5\n# comment\nexpect-scene Game within 1\n"), 1);
    EXPECT_NE(errors("fail").find("line 3 (expect-scene Game within 1): expected the scene Game"), std::string::npos)
        << errors("fail");

    // A kill ends the process at once, as the system ends an app: no exit
    // code, no last screenshot, and the log ends at the kill.
    std::ofstream(dir / "kill.txt") << "expect-scene Initial within 5\nkill\nwait 5\n";
    const int status = std::system(fmt::format("SDL_VIDEODRIVER=dummy '{}' --headless --manual-clock --data-dir '{}' "
                                               "--script '{}' --screenshot '{}' 2>/dev/null",
                                               QUORLIN_HOST_PROGRAM, (dir / "kill-data").string(),
                                               (dir / "kill.txt").string(), (dir / "kill.png").string())
                                       .c_str());
    // The shell may replace itself with the program, and then the signal shows directly in the
    // status. If it runs the program as a child instead, it exits with 128 plus the signal number,
    // which is 128 + 9 = 137 for SIGKILL.
    ASSERT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGKILL)) << status;
    EXPECT_FALSE(std::filesystem::exists(dir / "kill.png"));
    std::ifstream log(dir / "kill-data" / "quorlin.log");
    const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    // The kill line must already be in the file when the process dies, since nothing gets a chance
    // to write out buffered text afterwards. The end line must be missing, because a run that
    // reached it was not cut off.
    EXPECT_NE(text.find("line 2: kill"), std::string::npos) << text;
    EXPECT_EQ(text.find("Host: end"), std::string::npos) << text;
}
#endif

class HostEventsTest : public test::AppFixture {};

TEST_F(HostEventsTest, TheWindowsEventsBecomeTheEnginesFocusPauseAndTouches) {
    HostEvents events;
    // A high-density window: 2 pixels per point, 960 pixels high.
    events.SetPointMapping(2, 960);
    // One object is passed to each Apply call and collects what the events ask for. That is why
    // close can still be false after the window events and true after the quit event.
    HostEvents::Requests requests;
    auto window = [&](SDL_WindowEventID id) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = static_cast<Uint8>(id);
        events.Apply(e, requests);
    };
    // The vectors are declared before the subscriptions that write to them, so they are destroyed
    // after them and no callback can outlive its target.
    std::vector<bool> focus, pause;
    engine::Subscriptions subscriptions;
    subscriptions.Add(engine::Application::OnFocusChanged().Subscribe([&](bool f) { focus.push_back(f); }));
    subscriptions.Add(engine::Application::OnPauseChanged().Subscribe([&](bool p) { pause.push_back(p); }));

    window(SDL_WINDOWEVENT_FOCUS_LOST);
    window(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_TRUE(engine::Clock::Paused());
    window(SDL_WINDOWEVENT_RESTORED);
    window(SDL_WINDOWEVENT_FOCUS_GAINED);
    // Each signal comes once per change: losing focus and minimizing are reported separately,
    // false for the focus and true for the pause, and the way back gives the opposite values.
    EXPECT_EQ(focus, (std::vector<bool>{false, true}));
    EXPECT_EQ(pause, (std::vector<bool>{true, false}));
    EXPECT_FALSE(engine::Clock::Paused());
    EXPECT_TRUE(requests.redraw);
    EXPECT_FALSE(requests.close);

    // The left button at window point (10, 20) touches screen pixel (20, 960 - 40).
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 10;
    down.button.y = 20;
    events.Apply(down, requests);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    events.Apply(key, requests);
    // Apply only hands the input over; the pointer and key states belong to a frame, so one has to
    // be ticked before Input can be asked.
    TickFrames(1);
    EXPECT_TRUE(engine::Input::GetPointerDown());
    EXPECT_FLOAT_EQ(engine::Input::PointerPosition().x, 20);
    EXPECT_FLOAT_EQ(engine::Input::PointerPosition().y, 920);
    EXPECT_TRUE(engine::Input::GetKeyDown(engine::KeyCode::Escape));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    events.Apply(quit, requests);
    EXPECT_TRUE(requests.close);
}

TEST(HostScriptTest, LinesAreReadOrRefusedWithTheirNumber) {
    const ParsedScript ok = ParseScript(
        "  # comment\n\nwait 1.5\ntap 2 3\ntap-object Canvas/Play\nkey Escape\nexpect-scene Game within 10\n"
        "expect-screen Settings\nexpect-text HUD/Level \"Level 2\" within 3\nscreenshot a.png\nquit\r\n"
        "pause\nresume\nkill\ntype Ann 2 \ntype \" two  spaces\"\n"
        "expect-cell 1 0 within 2\nsay  the board  is there \ndebug LevelIndex 18\ndebug Win\n"
        "on-screen Popup tap-object Canvas/Popup/Ok\ndescribe\ndescribe Canvas/Popup\n"
        "debug LoadGame within 10\ndebug LevelIndex 18 within 2.5\n");
    ASSERT_EQ(ok.error, "");
    ASSERT_EQ(ok.commands.size(), 23u);
    EXPECT_EQ(ok.commands[18].kind, ScriptCommand::Kind::OnScreen);
    EXPECT_EQ(ok.commands[18].name, "Popup");
    EXPECT_EQ(ok.commands[18].text, "Canvas/Popup/Ok");
    EXPECT_EQ(ok.commands[19].kind, ScriptCommand::Kind::Describe);
    EXPECT_EQ(ok.commands[19].name, "");
    EXPECT_EQ(ok.commands[20].name, "Canvas/Popup");
    EXPECT_EQ(ok.commands[12].kind, ScriptCommand::Kind::Type);
    // Unquoted text loses the blank at its end, so "type Ann 2 " types "Ann 2". Quotes keep
    // blanks, as the next check shows with a leading blank and a double one.
    EXPECT_EQ(ok.commands[12].text, "Ann 2");
    EXPECT_EQ(ok.commands[13].text, " two  spaces");
    EXPECT_EQ(ok.commands[0].line, 3);
    EXPECT_DOUBLE_EQ(ok.commands[0].seconds, 1.5);
    EXPECT_EQ(ok.commands[1].row, 2);
    EXPECT_EQ(ok.commands[1].col, 3);
    EXPECT_EQ(ok.commands[2].name, "Canvas/Play");
    EXPECT_EQ(ok.commands[3].keyCode, static_cast<int>(engine::KeyCode::Escape));
    EXPECT_DOUBLE_EQ(ok.commands[4].seconds, 10);
    // A command without "within" gets 0 seconds, meaning no waiting, and debug follows the same
    // rule.
    EXPECT_DOUBLE_EQ(ok.commands[5].seconds, 0);
    EXPECT_EQ(ok.commands[6].name, "HUD/Level");
    EXPECT_EQ(ok.commands[6].text, "Level 2");
    EXPECT_DOUBLE_EQ(ok.commands[6].seconds, 3);
    // This line ends in a carriage return and a newline; the return must not be taken for an
    // argument, as quit accepts none.
    EXPECT_EQ(ok.commands[8].kind, ScriptCommand::Kind::Quit);
    EXPECT_EQ(ok.commands[9].kind, ScriptCommand::Kind::Pause);
    EXPECT_EQ(ok.commands[10].kind, ScriptCommand::Kind::Resume);
    EXPECT_EQ(ok.commands[11].kind, ScriptCommand::Kind::Kill);
    EXPECT_EQ(ok.commands[14].row, 1);
    EXPECT_EQ(ok.commands[14].col, 0);
    EXPECT_DOUBLE_EQ(ok.commands[14].seconds, 2);
    // Said as written, inner spaces kept.
    EXPECT_EQ(ok.commands[15].text, "the board  is there");
    EXPECT_EQ(ok.commands[16].name, "LevelIndex");
    // The value of a debug line is optional, so hasValue tells "no value" from a value that was
    // written. In "debug LoadGame within 10" the last two words are the time limit and must not
    // end up as the value.
    EXPECT_TRUE(ok.commands[16].hasValue);
    EXPECT_EQ(ok.commands[16].text, "18");
    EXPECT_EQ(ok.commands[17].name, "Win");
    EXPECT_FALSE(ok.commands[17].hasValue);
    EXPECT_DOUBLE_EQ(ok.commands[17].seconds, 0);
    EXPECT_EQ(ok.commands[21].name, "LoadGame");
    EXPECT_FALSE(ok.commands[21].hasValue);
    EXPECT_DOUBLE_EQ(ok.commands[21].seconds, 10);
    EXPECT_EQ(ok.commands[22].name, "LevelIndex");
    EXPECT_EQ(ok.commands[22].text, "18");
    EXPECT_DOUBLE_EQ(ok.commands[22].seconds, 2.5);

    const struct {
        const char* script;
        const char* error;
    } bad[] = {
        {"wait\n", "line 1: wait: wait takes SECONDS"},
        {"wait -1\n", "line 1: wait -1: wait needs a number of seconds"},
        {"\ntap 1 x\n", "line 2: tap 1 x: tap needs two whole numbers: ROW COL"},
        {"key hyperspace\n", "line 1: key hyperspace: unknown key \"hyperspace\""},
        {"expect-scene Game within\n", "line 1: expect-scene Game within: \"within\" needs a number of seconds"},
        {"expect-text Label\n", "line 1: expect-text Label: expect-text takes PATH TEXT [within SECONDS]"},
        {"quit now\n", "line 1: quit now: quit takes nothing"},
        {"kill -9\n", "line 1: kill -9: kill takes nothing"},
        {"type\n", "line 1: type: type takes TEXT"},
        {"expect-cell 1\n", "line 1: expect-cell 1: expect-cell takes ROW COL [within SECONDS]"},
        {"expect-cell a 1 within 3\n",
         "line 1: expect-cell a 1 within 3: expect-cell needs two whole numbers: ROW COL"},
        {"say\n", "line 1: say: say takes TEXT"},
        {"debug\n", "line 1: debug: debug takes NAME [VALUE] [within SECONDS]"},
        {"debug Level 1 2\n", "line 1: debug Level 1 2: debug takes NAME [VALUE] [within SECONDS]"},
        {"debug Win within\n", "line 1: debug Win within: \"within\" needs a number of seconds"},
        {"debug within 3\n", "line 1: debug within 3: debug takes NAME [VALUE] [within SECONDS]"},
        {"on-screen Popup Canvas/Ok\n", "line 1: on-screen Popup Canvas/Ok: on-screen takes NAME tap-object PATH"},
        {"on-screen Popup tap 1 2\n", "line 1: on-screen Popup tap 1 2: on-screen takes NAME tap-object PATH"},
        {"describe A B\n", "line 1: describe A B: describe takes nothing or a PATH"},
    };
    for (const auto& b : bad) {
        const ParsedScript p = ParseScript(b.script);
        EXPECT_EQ(p.error, b.error) << b.script;
        EXPECT_TRUE(p.commands.empty()) << b.script;
    }
}

// What the level controller's per-frame input tick does with a new touch.
class TapsToMoves : public engine::Component {
public:
    // Empty until the fixture sets it after adding the component; Update ignores touches as long
    // as it is null. It points into the board, which must therefore outlive the last ticked frame.
    Move* move = nullptr;

protected:
    void Update() override {
        if (engine::Input::GetPointerDown() && move) move->OnClick();
    }
};

// The program on a small screen, with scripts played against it frame by frame.
class HostScreenTest : public test::AppFixture {
protected:
    // The engine's screen, the draw lists and the saved pictures share this size, so a screen
    // position leads straight to a picture pixel once its height is flipped.
    static constexpr int kWidth = 540;
    static constexpr int kHeight = 960;

    void SetUp() override {
        AppFixture::SetUp();
        engine::Screen::SetResolution(kWidth, kHeight);
    }

    // Frames run as fast as they go, or at their pace on the wall clock
    // (an expectation gives up only once its "within" has passed on both
    // clocks).
    enum class Pace { Fast, WallClock };
    // Gives back the runner's last status, so a script that is cut off by maxSeconds returns
    // Running and fails a test that expects Done. The parse error is checked with EXPECT because
    // the ASSERT macros only work in functions returning void.
    ScriptRunner::Status Play(const std::string& text, double maxSeconds, Pace pace = Pace::Fast) {
        ParsedScript parsed = ParseScript(text);
        EXPECT_EQ(parsed.error, "");
        ScriptRunner runner("test", std::move(parsed.commands), {});
        // The script acts before the frame, so the frame that follows already sees its input. The
        // limit counts 60 frames to a second: maxSeconds of 5 allows 300 frames. It is tested
        // first, so the runner is not asked again once the frames are used up.
        for (int frame = 0; frame < maxSeconds * 60 && runner.BeforeFrame() == ScriptRunner::Status::Running; ++frame) {
            TickFrames(1);
            // The integer division gives 16 milliseconds, slightly less than a real sixtieth of a
            // second.
            if (pace == Pace::WallClock) std::this_thread::sleep_for(std::chrono::milliseconds(1000 / 60));
        }
        // The runner ends with this call, so its message is copied to the fixture, where the test
        // can print or search it. A later Play overwrites it.
        failure = runner.Failure();
        return runner.GetStatus();
    }

    std::string failure;
};

// A board on screen, as the level controller's scene shows it.
class HostBoardTest : public HostScreenTest {
protected:
    void SetUp() override {
        HostScreenTest::SetUp();
        board = std::make_unique<test::BoardHost>();
        BoardAutomation::Register();
        // A board of two by two cells with the seat at row 0 column 0 and one passenger at row 1
        // column 1. If loading fails, the assertion ends SetUp and the test body does not run.
        ASSERT_TRUE(board->Load(test::LevelText({"S.", ".."}, {{{1, 1}, {0, 0}}})));
        engine::GameObject::Create("InputTick")->AddComponent<TapsToMoves>()->move = &board->Moves();
        Tick(0.1);
    }
    void TearDown() override {
        // The board has to go while the app still exists; left to the fixture's destructor, it
        // would be destroyed only after the app's teardown. No frame may be ticked from here on,
        // as the input component still points at the board's moves.
        board.reset();
        AppFixture::TearDown();
    }

    std::unique_ptr<test::BoardHost> board;
};

TEST_F(HostBoardTest, ScriptedTapsOnCellsWalkAPassengerToItsSeat) {
    // The first tap selects the passenger and the second names the seat as its target. The wait
    // gives it time to walk, and the limit of 5 seconds leaves room beyond those 3.
    EXPECT_EQ(Play("tap 1 1\ntap 0 0\nwait 3\n", 5), ScriptRunner::Status::Done) << failure;
    Person* person = board->PersonAt({0, 0});
    ASSERT_NE(person, nullptr);
    EXPECT_EQ(board->PersonAt({1, 1}), nullptr);

    EXPECT_EQ(Play("tap 5 5\n", 1), ScriptRunner::Status::Failed);
    EXPECT_NE(failure.find("line 1 (tap 5 5): the board has no cell at row 5 column 5"), std::string::npos) << failure;
}

// A driver outside the program (the start-up measure) waits for the board
// and learns when it is there from the standard output.
TEST_F(HostBoardTest, AScriptWaitsForTheBoardAndTellsItsDriver) {
    // The capture starts before the script and ends before the status is checked, so it holds only
    // what "say" prints, and a failure message still reaches the real output.
    testing::internal::CaptureStdout();
    const ScriptRunner::Status status = Play("expect-cell 1 1 within 1\nsay board ready\n", 2);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "board ready\n");
    EXPECT_EQ(status, ScriptRunner::Status::Done) << failure;

    // Fast frames could use up the limit of 60 before 0.2 seconds have passed on the wall clock,
    // and the result would be Running. At 16 milliseconds each, 60 frames last about a second,
    // which is enough for the expectation to give up.
    EXPECT_EQ(Play("expect-cell 5 5 within 0.2\nsay never\n", 1, Pace::WallClock), ScriptRunner::Status::Failed);
    EXPECT_NE(
        failure.find("line 1 (expect-cell 5 5 within 0.2): the board has no cell at row 5 column 5 (waited 0.2 s)"),
        std::string::npos)
        << failure;
}

TEST_F(HostBoardTest, APausedAppStandsStillUntilItResumes) {
    std::vector<std::string> signals;
    auto focus =
        engine::Application::OnFocusChanged().Subscribe([&](bool f) { signals.push_back(f ? "focus" : "no focus"); });
    auto pause =
        engine::Application::OnPauseChanged().Subscribe([&](bool p) { signals.push_back(p ? "paused" : "resumed"); });
    // The walk is under way when the app goes to the background; scaled time
    // stops there, and the script's waits go on in real time.
    Person* person = board->PersonAt({1, 1});
    ASSERT_NE(person, nullptr);
    // Three seconds are enough for the whole walk when the app runs, as the seat test shows, so a
    // passenger that is still not seated proves that the pause held it.
    EXPECT_EQ(Play("tap 1 1\ntap 0 0\npause\nwait 3\n", 5), ScriptRunner::Status::Done) << failure;
    EXPECT_NE(person->seatState(), SeatState::CorrectSeat);
    // The pause belongs to the app and not to the runner, so it lasts between the two Play calls,
    // and a new script can end it.
    EXPECT_EQ(Play("resume\nwait 3\n", 5), ScriptRunner::Status::Done) << failure;
    EXPECT_EQ(person->seatState(), SeatState::CorrectSeat);
    // Resuming mirrors pausing: focus is lost before the pause and comes back after it, the same
    // order in which the window events arrive.
    EXPECT_EQ(signals, (std::vector<std::string>{"no focus", "paused", "resumed", "focus"}));
}

// The colour of one pixel of a PNG written by the host.
struct Picture {
    explicit Picture(const std::string& file) : surface(IMG_Load(file.c_str())) {
        // If the file cannot be loaded, both pointers stay null. The test must check converted
        // before it calls At, which reads the pixels without a check of its own.
        if (surface) converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    }
    ~Picture() {
        SDL_FreeSurface(converted);
        SDL_FreeSurface(surface);
    }
    SDL_Color At(int x, int y) const {
        // Rows are pitch bytes apart, which can be more than four times the width. RGBA32 stores
        // the bytes as red, green, blue, alpha on any byte order, so the four can be read one
        // after the other. Row 0 is the top of the picture.
        const auto* row = static_cast<const Uint8*>(converted->pixels) + y * converted->pitch;
        return {row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]};
    }
    SDL_Surface* surface = nullptr;
    SDL_Surface* converted = nullptr;
};

// Alpha is left out on purpose of the comparison: only the visible colour counts.
bool Same(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

TEST_F(HostBoardTest, AFrameRenderedOffScreenShowsTheBoardAndAnInterfaceOverIt) {
    // A bar of interface at the top with a label, over the world.
    engine::GameObject* canvasObject = engine::GameObject::CreateWithRect("Hud");
    canvasObject->AddComponent<engine::Canvas>()->SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
    engine::GameObject* bar = engine::GameObject::CreateWithRect("Bar", canvasObject->GetTransform());
    auto* barRect = bar->GetRectTransform();
    // Both anchors lie on the top edge, from the left corner to the right, so a width delta of 0
    // means the full screen width. With the pivot at the top, the 160 units of height hang down
    // from that edge.
    barRect->SetAnchorMin({0, 1});
    barRect->SetAnchorMax({1, 1});
    barRect->SetPivot({0.5f, 1});
    barRect->SetSizeDelta({0, 160});
    // In bytes this is 0.9 * 255 = 229.5, rounded to 230, and 0.2 * 255 = 51, the colour looked
    // for near the top left corner below.
    bar->AddComponent<engine::Image>()->SetColor({0.9f, 0.2f, 0.2f, 1});
    engine::GameObject* label = engine::GameObject::CreateWithRect("Label", bar->GetTransform());
    label->GetRectTransform()->Stretch();
    auto* text = label->AddComponent<engine::Text>();
    text->SetText("Level 1");
    text->SetFontSize(90);
    text->SetColor(engine::Color::White());
    Tick(0.1);

    const DrawList list = BuildDrawList(kWidth, kHeight);
    const std::string file = (DataDir() / "frame.png").string();
    ASSERT_TRUE(HostRenderer::SavePng(list, kWidth, kHeight, file));
    // Set this variable to a file path to keep the rendered picture for a look at it; a file
    // already there is overwritten.
    if (const char* keep = std::getenv("QUORLIN_KEEP_FRAME"))
        std::filesystem::copy_file(file, keep, std::filesystem::copy_options::overwrite_existing);
    Picture picture(file);
    ASSERT_NE(picture.converted, nullptr) << IMG_GetError();
    ASSERT_EQ(picture.converted->w, kWidth);
    ASSERT_EQ(picture.converted->h, kHeight);

    // A pixel close to the bottom left corner, away from the board, serves as the colour of
    // "nothing drawn".
    const SDL_Color background = picture.At(2, kHeight - 3);
    // Every cell of the board is drawn where the camera shows it; the
    // passenger's cell shows something other than an empty cell does.
    std::vector<SDL_Color> cells;
    for (GridPos cell : {GridPos{0, 0}, GridPos{0, 1}, GridPos{1, 0}, GridPos{1, 1}}) {
        const engine::Vector2 s = board->ScreenPointOf(cell);
        // Screen points count upwards from the bottom and picture rows downwards from the top, so
        // the height is flipped: screen y 0 is row 959.
        const SDL_Color c = picture.At(static_cast<int>(s.x), kHeight - 1 - static_cast<int>(s.y));
        EXPECT_FALSE(Same(c, background)) << cell.ToString();
        cells.push_back(c);
    }
    // The colours are stored in the order of the loop, so index 3 is the passenger's cell, index 0
    // the seat and index 1 an empty cell to compare both with.
    EXPECT_FALSE(Same(cells[3], cells[1])) << "the passenger is not seen";
    EXPECT_FALSE(Same(cells[0], cells[1])) << "the seat is not seen";
    // The bar covers the top, and its label is drawn in white inside it.
    EXPECT_TRUE(Same(picture.At(4, 4), SDL_Color{230, 51, 51, 255}));
    // Counts exact white in the upper 80 rows, which lie inside the bar. Blended edge pixels of
    // the letters are not counted, so the threshold is kept low.
    int white = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < kWidth; ++x) white += Same(picture.At(x, y), SDL_Color{255, 255, 255, 255});
    EXPECT_GT(white, 50) << "no text in the bar";
}

TEST_F(HostBoardTest, ThePictureChangesOnlyWhenSomethingVisibleChanges) {
    const uint64_t idle = BuildDrawList(kWidth, kHeight).Digest();
    // Taken before the idle second and compared after another list has been built, so it also
    // shows that building a list does not count as a change.
    const uint64_t changes = engine::ChangeCounter::Visible();
    Tick(1.0);
    EXPECT_EQ(BuildDrawList(kWidth, kHeight).Digest(), idle) << "an idle board is drawn again";
    // The window does not even build the list while the engine counts no change.
    EXPECT_EQ(engine::ChangeCounter::Visible(), changes) << "an idle board counts changes";
    // Selecting a passenger shows its highlight; walking moves it frame by frame.
    ASSERT_EQ(Play("tap 1 1\nwait 0.5\n", 1), ScriptRunner::Status::Done) << failure;
    // This digest is compared with the idle one and not with a fixed number, so the test holds
    // whatever the highlight looks like.
    const uint64_t selected = BuildDrawList(kWidth, kHeight).Digest();
    EXPECT_NE(selected, idle);
    ASSERT_EQ(Play("tap 1 0\n", 1), ScriptRunner::Status::Done) << failure;
    // The walk to the neighbouring cell is short, so only a few frames pass between the two lists;
    // both must be taken while the passenger is still moving.
    TickFrames(3);
    const uint64_t walking = BuildDrawList(kWidth, kHeight).Digest();
    const uint64_t walkingChanges = engine::ChangeCounter::Visible();
    TickFrames(3);
    EXPECT_NE(BuildDrawList(kWidth, kHeight).Digest(), walking);
    EXPECT_GT(engine::ChangeCounter::Visible(), walkingChanges);
}

// An interface on screen without a board.
class HostInterfaceTest : public HostScreenTest {
protected:
    void SetUp() override {
        HostScreenTest::SetUp();
        canvas = engine::GameObject::CreateWithRect("Canvas");
        canvas->AddComponent<engine::Canvas>()->SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
        // Part of the shared canvas, because the tests built on it tap fields and buttons as well
        // as draw them.
        canvas->AddComponent<engine::GraphicRaycaster>();
    }
    engine::GameObject* canvas = nullptr;
};

// A sprite with a look is drawn in its shape, its colour tinted by the
// image's, and its label on top; a sprite known by name only keeps the look
// its name gives.
TEST_F(HostInterfaceTest, ASpriteWithALookIsDrawnInItsShapeWithItsLabel) {
    engine::GameObject* icon = engine::GameObject::CreateWithRect("Icon", canvas->GetTransform());
    icon->GetRectTransform()->SetSizeDelta({200, 200});
    auto* image = icon->AddComponent<engine::Image>();
    engine::Sprite coin{"Default/Currency1", "circle", {1, 0.8f, 0.2f, 1}, "$", engine::Color::White()};
    image->SetSprite(coin);
    // The tint multiplies each channel of the sprite's colour: 1 * 0.5, 0.8 * 0.5 and 0.2 * 0.5
    // give the 0.5, 0.4 and 0.1 expected of the ellipse. The sprite's own label stays white and is
    // not tinted.
    image->SetColor({0.5f, 0.5f, 0.5f, 1});
    engine::GameObject* panel = engine::GameObject::CreateWithRect("Panel", canvas->GetTransform());
    panel->AddComponent<engine::Image>()->SetSprite("Panel");
    Tick(0.1);

    const DrawList list = BuildDrawList(kWidth, kHeight);
    // The icon gives two items, its shape and then its label, and the panel one. The order
    // matters, since later items are drawn over earlier ones.
    ASSERT_EQ(list.items.size(), 3u);
    EXPECT_EQ(list.items[0].kind, DrawItem::Kind::Ellipse);
    EXPECT_EQ(list.items[0].color, engine::Color(0.5f, 0.4f, 0.1f, 1));
    EXPECT_EQ(list.items[1].kind, DrawItem::Kind::Text);
    EXPECT_EQ(list.items[1].text, "$");
    EXPECT_EQ(list.items[1].color, engine::Color::White());
    EXPECT_EQ(list.items[2].kind, DrawItem::Kind::Polygon);
    // The label sits inside the picture.
    EXPECT_GT(list.items[1].points[0].x, list.items[0].points[0].x);
    EXPECT_LT(list.items[1].points[2].x, list.items[0].points[2].x);
}

TEST_F(HostInterfaceTest, TypedTextGoesIntoTheFocusedFieldOnly) {
    engine::GameObject* fieldObject = engine::GameObject::CreateWithRect("Field", canvas->GetTransform());
    fieldObject->AddComponent<engine::Image>();
    auto* field = fieldObject->AddComponent<engine::InputField>();
    field->SetCharacterValidation(engine::InputField::CharacterValidation::Alphanumeric);
    Tick(0.1);
    // Typing without a focused field is an error and not silently lost, so a script that forgot to
    // tap the field is noticed at once.
    EXPECT_EQ(Play("type Ann\n", 1), ScriptRunner::Status::Failed);
    EXPECT_NE(failure.find("no input field has the focus"), std::string::npos) << failure;
    EXPECT_EQ(field->GetText(), "");

    // The tap gives the field its focus and the return key takes it away again. Of "Ann 2-b" the
    // alphanumeric filter drops the blank and the hyphen.
    EXPECT_EQ(Play("tap-object Canvas/Field\ntype Ann 2-b\nkey return\n", 1), ScriptRunner::Status::Done) << failure;
    EXPECT_EQ(field->GetText(), "Ann2b") << "typed as a player types: the field's filter applies";
    EXPECT_FALSE(field->IsFocused());
}

// A popup that may or may not come: the script's standing answer taps it
// each time it opens, also while another command waits, and a rule whose
// path names nothing fails on the rule's own line.
TEST_F(HostInterfaceTest, AStandingAnswerTapsAPopupEachTimeItOpens) {
    engine::GameObject* popup = engine::GameObject::CreateWithRect("Popup", canvas->GetTransform());
    popup->GetRectTransform()->SetSizeDelta({600, 400});
    popup->AddComponent<engine::Image>();
    engine::GameObject* ok = engine::GameObject::CreateWithRect("Ok", popup->GetTransform());
    ok->GetRectTransform()->SetSizeDelta({200, 100});
    ok->AddComponent<engine::Image>();
    int taps = 0;
    auto click = ok->AddComponent<engine::Button>()->OnClick().Subscribe([&] {
        ++taps;
        // Closing the popup here is what makes the next opening a new one, so the count of taps
        // equals the count of openings.
        popup->SetActive(false);
    });
    popup->SetActive(false);
    // The runner learns of open screens through this list, so the popup's active state alone
    // decides whether the standing answer applies.
    engine::Automation::SetScreenLister(
        [popup] { return popup->ActiveSelf() ? std::vector<std::string>{"Popup"} : std::vector<std::string>{}; });
    engine::DelayedCalls::Add(0.5, [popup] { popup->SetActive(true); });
    engine::DelayedCalls::Add(1.5, [popup] { popup->SetActive(true); });

    // The rule itself does not hold up the script, which goes on to the wait. The 2.5 seconds
    // cover both openings, at 0.5 and 1.5 seconds, and each must bring exactly one tap.
    EXPECT_EQ(Play("on-screen Popup tap-object Canvas/Popup/Ok\nwait 2.5\n", 3), ScriptRunner::Status::Done) << failure;
    EXPECT_EQ(taps, 2);
    EXPECT_FALSE(popup->ActiveSelf());

    engine::DelayedCalls::Add(0.2, [popup] { popup->SetActive(true); });
    EXPECT_EQ(Play("on-screen Popup tap-object Canvas/Popup/Missing\nwait 1\n", 2), ScriptRunner::Status::Failed);
    EXPECT_NE(failure.find("line 1 (on-screen Popup tap-object Canvas/Popup/Missing): the screen Popup is open, but "
                           "no object at this path"),
              std::string::npos)
        << failure;
    EXPECT_EQ(taps, 2);
}

// What a script writer looks at to find a path: every object by its path,
// inactive ones marked, with the texts they show.
TEST_F(HostInterfaceTest, DescribePrintsPathsActiveStateAndTexts) {
    engine::GameObject* panel = engine::GameObject::CreateWithRect("Panel", canvas->GetTransform());
    engine::GameObject* title = engine::GameObject::CreateWithRect("Title", panel->GetTransform());
    title->AddComponent<engine::Text>()->SetText("Level 4");
    engine::GameObject* hidden = engine::GameObject::CreateWithRect("Hidden", panel->GetTransform());
    hidden->AddComponent<engine::Text>()->SetText("Later");
    hidden->SetActive(false);

    ::testing::internal::CaptureStdout();
    // Both commands print into one capture, so the counts below cover the full listing and the
    // single object together.
    const ScriptRunner::Status status = Play("describe\ndescribe Canvas/Panel/Title\n", 1);
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, ScriptRunner::Status::Done) << failure;
    EXPECT_NE(out.find("- Canvas/Panel/Title "), std::string::npos) << out;
    EXPECT_NE(out.find("text \"Level 4\""), std::string::npos) << out;
    EXPECT_NE(out.find("- Canvas/Panel/Hidden (inactive) "), std::string::npos) << out;
    EXPECT_NE(out.find("text \"Later\""), std::string::npos) << out;
    // The second command prints the title alone: it appears once more, the panel does not.
    auto count = [&out](const std::string& what) {
        int n = 0;
        // The search resumes one character after each hit until nothing more is found, so each
        // occurrence is counted once.
        for (size_t at = out.find(what); at != std::string::npos; at = out.find(what, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count("- Canvas/Panel/Title "), 2) << out;
    // The blank after the path keeps "- Canvas/Panel/Title " from counting as the panel. The full
    // listing gives one line for each, and the second command adds one for the title only.
    EXPECT_EQ(count("- Canvas/Panel "), 1) << out;

    EXPECT_EQ(Play("describe Canvas/Nothing\n", 1), ScriptRunner::Status::Failed);
    EXPECT_NE(failure.find("line 1 (describe Canvas/Nothing): no object at this path"), std::string::npos) << failure;
}

}  // namespace
}  // namespace quorlin::host
