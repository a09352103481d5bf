/*
 * Exercises the engine's basic services through the application fixture: frame phases, the manual
 * clock, work posted to the main thread, logging from several threads, random numbers, resource
 * look-up and the clipboard. They are reached through static functions and keep state between
 * calls. Tests that install a log handler, a resource root or a system clipboard therefore put
 * things back before they end. Engine time and posted work move on when a test ticks a frame.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <stdexcept>
#include <thread>

#include "engine/Application.h"
#include "engine/Clipboard.h"
#include "engine/Clock.h"
#include "engine/MainThreadDispatcher.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "tests/support/AppFixture.h"

namespace {
using quorlin::test::AppFixture;

class Core : public AppFixture {};

TEST_F(Core, FramePhasesRunInOrder) {
    using engine::FramePhase;
    std::vector<int> order;
    std::vector<engine::Event<>::Handle> handles;
    // Subscribed in reverse so the order can only come from the frame itself.
    for (int p = static_cast<int>(FramePhase::Count) - 1; p >= 0; --p) {
        // Each subscriber holds its own copy of p and records it when its phase is raised. The
        // expected list below is written out as 0 to 7, so a phase added to the enum must be added
        // there too.
        handles.push_back(
            engine::Application::Phase(static_cast<FramePhase>(p)).Subscribe([&order, p] { order.push_back(p); }));
    }
    engine::Application::Tick(0.016);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

// One second running and two paused: scaled time stays at 1, unscaled time reaches 3, and paused
// frames are still counted. 180 frames over 3 seconds make 60 to the second.
TEST_F(Core, ManualClockAdvancesWithFramesAndStopsScaledTimeWhilePaused) {
    const double utc0 = engine::Clock::UtcNowSeconds();
    Tick(1.0);
    EXPECT_GE(engine::Clock::Time(), 1.0);
    EXPECT_NEAR(engine::Clock::UtcNowSeconds() - utc0, 1.0, 1e-6);
    engine::Application::SetPaused(true);
    Tick(2.0);
    EXPECT_NEAR(engine::Clock::Time(), 1.0, 1e-6);
    EXPECT_NEAR(engine::Clock::UnscaledTime(), 3.0, 1e-6);
    EXPECT_EQ(engine::Clock::FrameCount(), 180);
}

TEST_F(Core, DispatcherRunsActionsFromManyThreadsOnceEachInPostingOrder) {
    constexpr int kThreads = 4, kPerThread = 250;
    std::vector<std::vector<int>> seen(kThreads);
    const auto mainId = std::this_thread::get_id();
    // Atomic because it would be raised from other threads in just the case it is there to catch.
    std::atomic<int> offMain{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i) {
                // t and i are copied because they change or end before the action runs; the rest
                // is shared by reference and outlives the tick. The inner lists need no lock as
                // long as the actions all run on the main thread.
                engine::MainThreadDispatcher::Post([&, t, i] {
                    if (std::this_thread::get_id() != mainId) ++offMain;
                    seen[t].push_back(i);
                });
            }
        });
    }
    // Joining first means that all 1000 actions are queued before the single tick that has to run
    // them.
    for (auto& th : threads) th.join();
    engine::Application::Tick(0.016);
    EXPECT_EQ(offMain.load(), 0);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<size_t>(kPerThread));
        // Order is checked within each thread; how the four interleave is left open.
        for (int i = 0; i < kPerThread; ++i) EXPECT_EQ(seen[t][i], i);
    }
}

TEST_F(Core, DispatcherRunsRepostsInTheSameDrainAndKeepsTheRestAfterAThrow) {
    // An exception, and a throw of something that is not one: each is logged
    // and the frame loop goes on.
    const std::vector<std::pair<std::string, std::function<void()>>> throws = {
        {"bad action", [] { throw std::runtime_error("bad action"); }},
        {"not an exception", [] { throw 7; }},
    };
    for (const auto& [logged, thrower] : throws) {
        SCOPED_TRACE(logged);
        quorlin::test::LogCapture logs;
        std::vector<std::string> ran;
        // The queue starts as a, the thrower, after throw, and running a puts its re-post at the
        // back. The first tick stops at the throw, so only a has run; the second carries on with
        // after throw and then the re-post.
        engine::MainThreadDispatcher::Post([&] {
            ran.push_back("a");
            engine::MainThreadDispatcher::Post([&] { ran.push_back("re-post"); });
        });
        engine::MainThreadDispatcher::Post(thrower);
        engine::MainThreadDispatcher::Post([&] { ran.push_back("after throw"); });
        ASSERT_NO_THROW(engine::Application::Tick(0.016));
        EXPECT_EQ(ran, (std::vector<std::string>{"a"}));
        EXPECT_TRUE(logs.Contains(logged, engine::LogLevel::Error));
        ASSERT_NO_THROW(engine::Application::Tick(0.016));
        EXPECT_EQ(ran, (std::vector<std::string>{"a", "after throw", "re-post"}));
    }
}

// Threads log while handlers come and go on the main thread: a handler that
// stays sees every message once, and a removed handler is never called again,
// so what it writes to may be destroyed right after its removal.
TEST_F(Core, LogHandlersSeeEveryMessageFromAnyThreadAndNoneOnceRemoved) {
    constexpr int kThreads = 4, kPerThread = 2000;
    std::atomic<int> seen{0};
    const int keeper = engine::Log::AddHandler([&](engine::LogLevel, const std::string& text) {
        // Counts only texts that begin with this prefix, so messages from elsewhere do not disturb
        // the total.
        if (text.rfind("worker ", 0) == 0) ++seen;
    });
    engine::Log::SetEchoToStderr(false);
    std::atomic<bool> done{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < kPerThread; ++i) engine::Log::Info("worker " + std::to_string(t));
        });
    // A separate thread waits for the workers, which leaves the main thread free to add and remove
    // handlers while they log.
    std::thread joiner([&] {
        for (auto& th : threads) th.join();
        done = true;
    });
    int rounds = 0;
    // Goes on for as long as the workers log, and for at least 50 rounds even if they finish
    // early.
    while (!done || rounds < 50) {
        // Handlers run on the thread that logs, several at once.
        auto count = std::make_unique<std::atomic<int>>(0);
        const int id = engine::Log::AddHandler([c = count.get()](engine::LogLevel, const std::string&) { ++*c; });
        std::this_thread::yield();
        // The removal must not return while a call to this handler is still running, because the
        // counter it writes to is freed on the next line.
        engine::Log::RemoveHandler(id);
        count.reset();
        ++rounds;
    }
    joiner.join();
    engine::Log::RemoveHandler(keeper);
    engine::Log::SetEchoToStderr(true);
    EXPECT_EQ(seen.load(), kThreads * kPerThread);
}

TEST_F(Core, RandomRangesAndGuids) {
    engine::Random::Seed(1234);
    std::set<int> ints;
    // With 2000 draws from three values, missing one is next to impossible, so the set shows both
    // that each value turns up and that 3 does not.
    for (int i = 0; i < 2000; ++i) {
        int v = engine::Random::Range(0, 3);
        ints.insert(v);
        float f = engine::Random::Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_EQ(ints, (std::set<int>{0, 1, 2}));  // the maximum is excluded
    // An empty range gives back its minimum.
    EXPECT_EQ(engine::Random::Range(5, 5), 5);
    // The fixed 4 and the [89ab] are the version and variant digits of a random (version 4) UUID.
    const std::regex guid("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
    EXPECT_TRUE(std::regex_match(engine::Random::NewGuid(), guid));
    engine::Random::Seed(99);
    const std::string a = engine::Random::NewGuid();
    engine::Random::Seed(99);
    EXPECT_EQ(engine::Random::NewGuid(), a);  // a seed replays
}

TEST_F(Core, ResourcesByPathWithoutExtensionAndRefusedEscapes) {
    const auto root = DataDir() / "res";
    std::filesystem::create_directories(root / "Screens");
    // The temporary stream is closed at the end of its statement, so the file is complete before
    // anything reads it.
    std::ofstream(root / "Configs.json") << "{\"Configs\":[]}";
    std::ofstream(root / "Screens" / "Shop.json") << "{}";
    std::ofstream(root / "Screens" / "Lives.json") << "{}";
    const auto previous = engine::Resources::Root();
    engine::Resources::SetRoot(root);
    EXPECT_EQ(engine::Resources::LoadText("Configs").value_or(""), "{\"Configs\":[]}");
    // Expected in name order, Lives before Shop, although Shop was written first.
    EXPECT_EQ(engine::Resources::List("Screens"), (std::vector<std::string>{"Screens/Lives", "Screens/Shop"}));
    EXPECT_FALSE(engine::Resources::LoadText("Missing").has_value());
    // The path leads back to a file that exists, so the empty result comes from the refusal and
    // not from a failed search.
    EXPECT_FALSE(engine::Resources::LoadText("../res/Configs").has_value());
    EXPECT_TRUE(Logs().Contains("refused path", engine::LogLevel::Error));

    // What the build made is found after the shipped files, which win a tie.
    const auto built = DataDir() / "built";
    std::filesystem::create_directories(built / "Screens");
    std::ofstream(built / "version.txt") << "180";
    std::ofstream(built / "Configs.json") << "built";
    std::ofstream(built / "Screens" / "Made.json") << "{}";
    std::ofstream(built / "Screens" / "Shop.json") << "built";
    engine::Resources::SetBuiltRoot(built);
    EXPECT_EQ(engine::Resources::LoadText("version").value_or(""), "180");
    EXPECT_EQ(engine::Resources::LoadText("Configs").value_or(""), "{\"Configs\":[]}");
    // Shop exists under both roots but is listed once, and the names from both are merged into one
    // order.
    EXPECT_EQ(engine::Resources::List("Screens"),
              (std::vector<std::string>{"Screens/Lives", "Screens/Made", "Screens/Shop"}));
    EXPECT_FALSE(engine::Resources::LoadText("../built/version").has_value());
    engine::Resources::SetBuiltRoot({});
    engine::Resources::SetRoot(previous);
}

}  // namespace

namespace {
// Without a window the clipboard keeps its text in memory; with one, reading
// and writing go to the window system, and a half-given pair changes nothing.
TEST_F(Core, TheClipboardIsInMemoryUntilTheHostGivesItTheSystemOne) {
    engine::Clipboard::SetText("user-1");
    EXPECT_EQ(engine::Clipboard::GetText(), "user-1");

    std::string system = "from the desktop";
    // The closures hold the local string by reference, so they must be taken out again before the
    // test ends.
    engine::Clipboard::SetSystemClipboard([&] { return system; }, [&](const std::string& t) { system = t; });
    EXPECT_EQ(engine::Clipboard::GetText(), "from the desktop");
    engine::Clipboard::SetText("user-2");
    EXPECT_EQ(system, "user-2");
    // A reader without a writer is refused as a whole: the earlier pair stays in use, so the text
    // is still user-2 and not half.
    engine::Clipboard::SetSystemClipboard([] { return std::string("half"); }, nullptr);
    EXPECT_TRUE(Logs().Contains("needs both a reader and a writer", engine::LogLevel::Error));
    EXPECT_EQ(engine::Clipboard::GetText(), "user-2");

    // user-2 went to the system string alone, so the text kept in memory is still user-1.
    engine::Clipboard::SetSystemClipboard(nullptr, nullptr);
    EXPECT_EQ(engine::Clipboard::GetText(), "user-1") << "the in-memory text is back";
}
}  // namespace
