/*
 * Checks the helpers that run work later or repeatedly: delays, per-frame actions, coroutines, the
 * main-thread dispatcher and the timer that refreshes once a second. A test hands over an action,
 * moves the engine on with Tick or TickFrames, then compares the counters or lists the action
 * changed. Those are mostly locals captured by reference, so an action must not outlive the test
 * that scheduled it. The dispatcher test alone starts real threads, and it joins them before
 * ticking.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "game/Modules/Utility/Timer/GenericTimer.h"
#include "game/Modules/Utils/GeneralCoroutineRunner.h"
#include "game/Modules/Utils/NUBOMainThreadDispatcher.h"
#include "game/Modules/Utils/RoutineHelper.h"
#include "tests/support/AppFixture.h"

namespace quorlin {
namespace {

class RoutineRunnersTest : public test::AppFixture {};

// Never ends by itself, so it has to be stopped from outside. It waits before counting, which
// makes the count equal the frames ticked since it started.
engine::Routine CountFrames(int* counter) {
    for (;;) {
        co_await engine::NextFrame{};
        ++*counter;
    }
}

engine::Routine AfterRealtime(double seconds, bool* done) {
    co_await engine::WaitForSecondsRealtime(seconds);
    *done = true;
}

TEST_F(RoutineRunnersTest, ScaledAndUnscaledWaitsAtHalfTimeScale) {
    // Game time runs at half speed: the first tick brings it to 0.525 s, the second to 0.975 s,
    // just short of the 1 s delay, and the third to 1.025 s.
    engine::Clock::SetTimeScale(0.5f);
    bool scaledDone = false;
    bool unscaledDone = false;
    RoutineHelper::RunAfterDelay([&] { scaledDone = true; }, 1.0f);
    GeneralCoroutineRunner::Run(AfterRealtime(1.0, &unscaledDone));
    Tick(1.05);
    EXPECT_TRUE(unscaledDone);
    EXPECT_FALSE(scaledDone) << "one real second is half a second of game time";
    Tick(0.9);
    EXPECT_FALSE(scaledDone);
    Tick(0.1);
    EXPECT_TRUE(scaledDone);
}

TEST_F(RoutineRunnersTest, DelayedActionRunsOnceAndHaltsWhilePaused) {
    int calls = 0;
    RoutineHelper::RunAfterDelay([&] { ++calls; }, 2.0f);
    engine::Clock::SetPaused(true);
    Tick(5);
    EXPECT_EQ(calls, 0);
    engine::Clock::SetPaused(false);
    // The five paused seconds used up none of the delay, so the whole 2 s is still to be waited
    // here.
    Tick(2.05);
    EXPECT_EQ(calls, 1);
    Tick(5);
    EXPECT_EQ(calls, 1);
}

TEST_F(RoutineRunnersTest, FrameDelay) {
    int calls = 0;
    RoutineHelper::DoWithFrameDelay(0, [&] { ++calls; });
    EXPECT_EQ(calls, 1) << "a delay of 0 frames runs inside the call";
    RoutineHelper::DoWithFrameDelay(-1, [&] { ++calls; });
    EXPECT_EQ(calls, 2);
    // With a delay of 2 the first frame must leave the count alone and the second must raise it.
    RoutineHelper::DoWithFrameDelay(2, [&] { ++calls; });
    TickFrames(1);
    EXPECT_EQ(calls, 2);
    TickFrames(1);
    EXPECT_EQ(calls, 3);
}

TEST_F(RoutineRunnersTest, PerFrameActionsRunInRegistrationOrder) {
    std::vector<int> seen;
    RoutineHelper::RegisterToTimer([&] { seen.push_back(1); });
    RoutineHelper::RegisterToTimer([&] { seen.push_back(2); });
    EXPECT_TRUE(seen.empty());
    TickFrames(2);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 1, 2}));
}

TEST_F(RoutineRunnersTest, GeneralRunnerStopsWhatItRuns) {
    // An empty handle gives false, while a handle already stopped still gives true below, so the
    // result does not tell whether a routine was running.
    EXPECT_FALSE(GeneralCoroutineRunner::TryStop({}));
    int frames = 0;
    const engine::RoutineHandle handle = GeneralCoroutineRunner::Run(CountFrames(&frames));
    TickFrames(3);
    EXPECT_EQ(frames, 3);
    EXPECT_TRUE(GeneralCoroutineRunner::TryStop(handle));
    TickFrames(3);
    EXPECT_EQ(frames, 3) << "stopping the outer routine stops the one it runs";
    EXPECT_TRUE(GeneralCoroutineRunner::TryStop(handle)) << "a stale handle is harmless";
}

TEST_F(RoutineRunnersTest, DispatcherRunsActionsFromManyThreadsOnceInOrderOnTheMainThread) {
    NUBOMainThreadDispatcher::Initialize();
    constexpr int kThreads = 4;
    constexpr int kPerThread = 250;
    const std::thread::id mainThread = std::this_thread::get_id();
    // Each thread has its own list, so order is checked within a thread and not between threads.
    // The lists need no lock because only dispatched actions fill them, on the main thread.
    std::vector<std::vector<int>> ran(kThreads);
    std::atomic<int> offMain{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t) {
        workers.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i) {
                NUBOMainThreadDispatcher::ExecuteOnMainThread([&, t, i] {
                    if (std::this_thread::get_id() != mainThread) ++offMain;
                    ran[t].push_back(i);
                });
            }
        });
    }
    // Joining first puts all 1000 actions in the queue before the single frame that must run them.
    for (auto& w : workers) w.join();
    for (const auto& r : ran) EXPECT_TRUE(r.empty()) << "nothing runs before the frame";
    TickFrames(1);
    EXPECT_EQ(offMain.load(), 0);
    for (const auto& r : ran) {
        ASSERT_EQ(r.size(), static_cast<size_t>(kPerThread));
        for (int i = 0; i < kPerThread; ++i) EXPECT_EQ(r[i], i);
    }
    TickFrames(1);
    for (const auto& r : ran) EXPECT_EQ(r.size(), static_cast<size_t>(kPerThread)) << "each action runs once";
}

TEST_F(RoutineRunnersTest, DispatcherRunsRepostsInTheSameDrainAndDropsNull) {
    std::vector<int> seen;
    // Action 1 posts 3 while the queue is being drained, when 2 is already waiting, so 3 goes
    // behind it and still runs in the same frame.
    NUBOMainThreadDispatcher::ExecuteOnMainThread([&] {
        seen.push_back(1);
        NUBOMainThreadDispatcher::ExecuteOnMainThread([&] { seen.push_back(3); });
    });
    NUBOMainThreadDispatcher::ExecuteOnMainThread([&] { seen.push_back(2); });
    // The null action is refused when it is posted: the warning is there before the next frame.
    NUBOMainThreadDispatcher::ExecuteOnMainThread(nullptr);
    EXPECT_TRUE(Logs().Contains("Trying to execute null action", engine::LogLevel::Warning));
    TickFrames(1);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
}

// The decider reads these fields afresh at each call, so a test can change them between refreshes,
// and asked counts the refreshes.
class FixedTimer : public GenericTimer {
public:
    EventTimeState state = EventTimeState::Active;
    bool show = true;
    std::string remaining = "1m";
    int asked = 0;

protected:
    TimeDecider GetDecider() override {
        return [this](std::string& remainingTime, bool& shouldShowTime) {
            ++asked;
            remainingTime = remaining;
            shouldShowTime = show;
            return state;
        };
    }
};

TEST_F(RoutineRunnersTest, GenericTimerTextFollowsTheDecider) {
    using State = GenericTimer::EventTimeState;
    struct Case {
        State state;
        bool show;
        const char* text;
    };
    // The flag for showing the time wins over the words START and ENDED. An active timer shows the
    // time even when the flag is false.
    const Case cases[] = {{State::Active, false, "5s"},    {State::Active, true, "5s"},
                          {State::NotStarted, true, "5s"}, {State::NotStarted, false, "START"},
                          {State::Ended, true, "5s"},      {State::Ended, false, "ENDED"}};
    auto* timer = engine::GameObject::Create("EventTimer")->AddComponent<FixedTimer>();
    timer->remaining = "5s";
    for (const Case& c : cases) {
        timer->state = c.state;
        timer->show = c.show;
        timer->UpdateVisuals();
        EXPECT_EQ(timer->Text(), c.text);
    }
    // The last case left "ENDED", and remaining is changed to "other" so that a rewritten text
    // would be noticed.
    timer->state = static_cast<State>(7);
    timer->remaining = "other";
    timer->UpdateVisuals();
    EXPECT_EQ(timer->Text(), "ENDED") << "an unknown state leaves the text";
}

TEST_F(RoutineRunnersTest, GenericTimerRefreshesOnceASecondWhileEnabled) {
    engine::GameObject* object = engine::GameObject::Create("EventTimer");
    auto* timer = object->AddComponent<FixedTimer>();
    EXPECT_EQ(timer->asked, 2) << "the routine's first refresh and one more";
    EXPECT_EQ(timer->Text(), "1m");
    // Three whole seconds pass, which adds three refreshes to the first two.
    Tick(3.01);
    EXPECT_EQ(timer->asked, 5);
    timer->SetEnabled(false);
    EXPECT_FALSE(timer->IsRefreshing());
    Tick(3);
    EXPECT_EQ(timer->asked, 5);
    timer->SetEnabled(true);
    EXPECT_TRUE(timer->IsRefreshing());
    // Enabling starts the routine anew with its two immediate refreshes, taking the count from 5
    // to 7.
    EXPECT_EQ(timer->asked, 7);
    object->SetActive(false);
    EXPECT_FALSE(timer->IsRefreshing());
}

TEST_F(RoutineRunnersTest, RunnersAreKeptSceneObjectsMadeAgainWhenDestroyed) {
    RoutineRunner* runner = &RoutineHelper::RunnerObj();
    EXPECT_EQ(runner->GetName(), "RoutineRunner");
    EXPECT_EQ(&RoutineHelper::RunnerObj(), runner);
    EXPECT_EQ(GeneralCoroutineRunner::Instance().GetName(), "GeneralCoroutineRunnerInstance");
    int calls = 0;
    RoutineHelper::RunAfterDelay([&] { ++calls; }, 1.0f);
    // The pending delay goes with the runner, and the runner pointer must not be used from here
    // on. The next delayed action makes a new runner, which is therefore looked up by name.
    engine::GameObject::DestroyImmediate(runner->GetGameObject());
    Tick(2);
    EXPECT_EQ(calls, 0) << "routines of a destroyed runner are gone";
    RoutineHelper::RunAfterDelay([&] { ++calls; }, 1.0f);
    EXPECT_NE(engine::GameObject::Find("RoutineRunner"), nullptr);
    Tick(1.05);
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace quorlin
