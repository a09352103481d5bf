/*
 * Drives coroutine routines and delayed calls with a hand-ticked clock and checks in which frame,
 * and in what order, their steps run. A RoutineOwner starts a routine, which runs at once up to
 * its first co_await; Tick and TickFrames then advance the clock and resume whatever has become
 * due. The coroutines report through pointers to locals of the test, so those locals have to
 * outlive the last step that writes to them. Routines::RunningCount and the handles show what is
 * still alive after an end, a stop or a throw.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/DelayedCall.h"
#include "engine/Routine.h"
#include "tests/support/AppFixture.h"

namespace {
using quorlin::test::AppFixture;

class Routines : public AppFixture {};

// Records the unscaled time even though the wait is on game time, so a test can compare both kinds
// of wait on one real-time axis.
engine::Routine WaitScaled(double seconds, double* firedAt) {
    co_await engine::WaitForSeconds(seconds);
    *firedAt = engine::Clock::UnscaledTime();
}
engine::Routine WaitRealtime(double seconds, double* firedAt) {
    co_await engine::WaitForSecondsRealtime(seconds);
    *firedAt = engine::Clock::UnscaledTime();
}

TEST_F(Routines, ScaledAndUnscaledWaitsWithHalfTimeScale) {
    engine::Clock::SetTimeScale(0.5f);
    engine::RoutineOwner owner;
    // -1 stands for "has not fired", since a recorded time cannot be negative here.
    double scaled = -1, unscaled = -1;
    owner.StartRoutine(WaitScaled(1.0, &scaled));
    owner.StartRoutine(WaitRealtime(1.0, &unscaled));
    Tick(1.5);
    // A wait can only end on a frame, so it may be up to one 1/60 s frame late; the extra 1e-6
    // absorbs rounding.
    EXPECT_NEAR(unscaled, 1.0, 1.0 / 60 + 1e-6);
    EXPECT_LT(scaled, 0);  // only 0.75 s of game time so far
    Tick(1.0);
    // At half speed 1 s of game time takes 2 s of real time, which lies within the 2.5 s ticked so
    // far.
    EXPECT_NEAR(scaled, 2.0, 1.0 / 60 + 1e-6);
}

TEST_F(Routines, PausedGameTimeHoldsScaledWaits) {
    engine::RoutineOwner owner;
    double scaled = -1;
    owner.StartRoutine(WaitScaled(1.0, &scaled));
    engine::Clock::SetPaused(true);
    Tick(5);
    EXPECT_LT(scaled, 0);
    engine::Clock::SetPaused(false);
    Tick(1.0);
    // The 5 s spent paused count for nothing, so the wait still needs its full second afterwards:
    // 5 + 1 = 6 s of unscaled time.
    EXPECT_NEAR(scaled, 6.0, 1.0 / 60 + 1e-6);
}

engine::Routine Steps(std::vector<int64_t>* frames) {
    frames->push_back(engine::Clock::FrameCount());
    co_await engine::NextFrame{};
    frames->push_back(engine::Clock::FrameCount());
    co_await engine::WaitFrames(3);
    frames->push_back(engine::Clock::FrameCount());
}

TEST_F(Routines, FirstStepRunsInsideStartThenFrameWaits) {
    engine::RoutineOwner owner;
    std::vector<int64_t> frames;
    auto handle = owner.StartRoutine(Steps(&frames));
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0], 0);
    EXPECT_TRUE(engine::Routines::IsRunning(handle));
    TickFrames(4);
    // Frame 0 is the step run inside StartRoutine, NextFrame resumes in frame 1, and WaitFrames(3)
    // counts from there to frame 4.
    EXPECT_EQ(frames, (std::vector<int64_t>{0, 1, 4}));
    EXPECT_FALSE(engine::Routines::IsRunning(handle));
    engine::Routines::Stop(handle);  // stale handle: harmless
}

// Has no end of its own, so only its owner's destruction or a stop by handle can finish it.
engine::Routine Forever(int* count) {
    for (;;) {
        ++*count;
        co_await engine::NextFrame{};
    }
}

TEST_F(Routines, RoutineDiesWithItsOwnerAndStopsByHandle) {
    int a = 0, b = 0;
    // Held by pointer so that the test can destroy this owner halfway through while the other one
    // lives on.
    auto owner = std::make_unique<engine::RoutineOwner>();
    owner->StartRoutine(Forever(&a));
    engine::RoutineOwner other;
    auto hb = other.StartRoutine(Forever(&b));
    TickFrames(2);
    owner.reset();
    other.StopRoutine(hb);
    TickFrames(3);
    // One count inside StartRoutine and one for each of the two frames make 3; the three later
    // frames add nothing.
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 3);
    EXPECT_EQ(engine::Routines::RunningCount(), 0u);
}

engine::Routine Child(std::vector<std::string>* log) {
    log->push_back("child start");
    co_await engine::WaitForSeconds(0.5);
    log->push_back("child end");
}
engine::Routine Parent(std::vector<std::string>* log) {
    log->push_back("parent start");
    co_await Child(log);
    log->push_back("parent end");
}

TEST_F(Routines, AwaitingARoutineResumesWhenItEnds) {
    engine::RoutineOwner owner;
    std::vector<std::string> log;
    owner.StartRoutine(Parent(&log));
    // The child has already logged before any tick: awaiting a routine runs its first step
    // straight away, inside the parent's own start.
    EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start"}));
    Tick(0.6);
    EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start", "child end", "parent end"}));
}

TEST_F(Routines, StoppingAParentStopsTheChildItAwaits) {
    engine::RoutineOwner owner;
    std::vector<std::string> log;
    const engine::RoutineHandle parent = owner.StartRoutine(Parent(&log));
    // Parent and child count separately, so this confirms that both are alive before the stop.
    ASSERT_EQ(engine::Routines::RunningCount(), 2u);
    owner.StopRoutine(parent);
    EXPECT_EQ(engine::Routines::RunningCount(), 0u);
    // Runs past the child's 0.5 s wait, so a child left alive would show up as "child end" in the
    // log.
    Tick(0.6);
    EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start"}));
}

engine::Routine Throws(int* before) {
    ++*before;
    co_await engine::NextFrame{};
    // Thrown after a suspension, so it leaves the coroutine during a frame update and not inside
    // StartRoutine.
    throw std::runtime_error("broken step");
}

TEST_F(Routines, ThrowingRoutineIsLoggedAndEnds) {
    engine::RoutineOwner owner;
    int before = 0;
    owner.StartRoutine(Throws(&before));
    TickFrames(2);
    EXPECT_EQ(before, 1);
    // The exception ends up in the log with its message and does not reach TickFrames, so the test
    // carries on.
    EXPECT_TRUE(Logs().Contains("broken step", engine::LogLevel::Exception));
    EXPECT_EQ(engine::Routines::RunningCount(), 0u);
}

TEST_F(Routines, DelayedCallsOnScaledAndUnscaledTime) {
    engine::Clock::SetTimeScale(0.5f);
    std::vector<std::string> fired;
    // The last argument selects unscaled time. At half speed this call is due after 1 s of real
    // time and the scaled one below after 2 s, which the ticks to 1.1 s and 2.1 s tell apart.
    engine::DelayedCalls::Add(
        1.0, [&] { fired.push_back("unscaled"); }, true);
    engine::DelayedCalls::Add(
        1.0, [&] { fired.push_back("scaled"); }, false);
    auto killed = engine::DelayedCalls::Add(
        0.5, [&] { fired.push_back("killed"); }, true);
    engine::DelayedCalls::Kill(killed);
    Tick(1.1);
    EXPECT_EQ(fired, (std::vector<std::string>{"unscaled"}));
    Tick(1.0);
    EXPECT_EQ(fired, (std::vector<std::string>{"unscaled", "scaled"}));
    auto done = engine::DelayedCalls::Add(5.0, [&] { fired.push_back("completed"); });
    // Passing true runs the action at once, well before its 5 s are over; the plain Kill above
    // dropped its action unrun.
    engine::DelayedCalls::Kill(done, true);
    EXPECT_EQ(fired.back(), "completed");
    EXPECT_EQ(engine::DelayedCalls::PendingCount(), 0u);
}

}  // namespace

namespace {
engine::Routine WaitForName(const int* counter, std::string* seen) {
    std::string name(64, 'n');  // heap-allocated, so a double destruction would show under the sanitizers
    // The lambda owns a copy of the string, and the awaitable is a named local, so both stay in
    // the coroutine frame across the suspension.
    auto ready = engine::WaitUntil([name, counter] { return !name.empty() && *counter >= 3; });
    co_await ready;
    *seen = name;
}

TEST_F(Routines, WaitUntilWithOwningCaptureBuiltBeforeTheAwait) {
    engine::RoutineOwner owner;
    int counter = 0;
    std::string seen;
    owner.StartRoutine(WaitForName(&counter, &seen));
    // The counter rises before each tick, so the predicate first holds in the third frame; the
    // loop then stops because seen is filled, leaving the counter at 3. The bound of 5 keeps a
    // wait that never ends from hanging the test.
    for (int i = 0; i < 5 && seen.empty(); ++i) {
        ++counter;
        TickFrames(1);
    }
    EXPECT_EQ(counter, 3);
    EXPECT_EQ(seen, std::string(64, 'n'));
}
// The frame keeps only the pointer in name, so the text must outlive the wait; the string literal
// passed below does.
engine::Routine WaitsFrames(std::vector<std::string>* log, const char* name, int frames) {
    co_await engine::WaitFrames(frames);
    log->push_back(std::string(name) + " end");
}
engine::Routine AwaitsTwoDeep(std::vector<std::string>* log) {
    co_await WaitsFrames(log, "inner", 1);
    log->push_back("middle end");
}
engine::Routine AwaitsThreeDeep(std::vector<std::string>* log) {
    co_await AwaitsTwoDeep(log);
    log->push_back("outer end");
    co_await engine::NextFrame{};
    log->push_back("outer after a frame");
}

// Every level of nesting goes on in the frame in which the routine it awaits
// ends, whatever their start order; a wait after that still takes its frame.
TEST_F(Routines, AChainOfAwaitedRoutinesEndsInOneFrame) {
    engine::RoutineOwner owner;
    std::vector<std::string> log;
    owner.StartRoutine(AwaitsThreeDeep(&log));
    EXPECT_TRUE(log.empty());
    TickFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"inner end", "middle end", "outer end"}));
    TickFrames(1);
    EXPECT_EQ(log.back(), "outer after a frame");
    EXPECT_EQ(engine::Routines::RunningCount(), 0u);
}

// A routine that another awaits runs in the place of the routine that began
// the chain: what the chain does in a frame is seen in that frame by routines
// started after it (a scene switch that waits for a loader to drop its hold).
TEST_F(Routines, AnAwaitedRoutineRunsInThePlaceOfItsCaller) {
    engine::RoutineOwner owner;
    bool released = false;
    int64_t seenAt = -1;
    // These coroutine lambdas are named locals for a reason: captures live in the closure object
    // and not in the coroutine frame, so the closure must still exist whenever the coroutine
    // resumes.
    auto step = []() -> engine::Routine { co_await engine::NextFrame{}; };
    auto loader = [&]() -> engine::Routine {
        co_await step();
        // Begun in the first frame, after the watcher had started.
        co_await step();
        released = true;
    };
    auto watcher = [&]() -> engine::Routine {
        while (!released) co_await engine::NextFrame{};
        seenAt = engine::Clock::FrameCount();
    };
    owner.StartRoutine(loader());
    owner.StartRoutine(watcher());
    const int64_t start = engine::Clock::FrameCount();
    TickFrames(2);
    EXPECT_TRUE(released);
    // The second step ends in frame 2 and the watcher, started after the loader, sees the flag in
    // that same frame. Had the second step queued up behind the watcher, the flag would be seen
    // one frame later.
    EXPECT_EQ(seenAt, start + 2);
    EXPECT_EQ(engine::Routines::RunningCount(), 0u);
}

// A parent stopped by the routine it awaits, in that routine's last step, is
// not resumed.
TEST_F(Routines, AParentStoppedByItsChildIsNotResumed) {
    engine::RoutineOwner owner;
    // Filled in only when StartRoutine returns. The child reads it after its NextFrame, by which
    // time it is set; reading it before that wait would give the empty handle.
    engine::RoutineHandle parent;
    std::vector<std::string> log;
    auto child = [&]() -> engine::Routine {
        co_await engine::NextFrame{};
        owner.StopRoutine(parent);
        log.push_back("child end");
    };
    auto outer = [&]() -> engine::Routine {
        co_await child();
        log.push_back("parent end");
    };
    parent = owner.StartRoutine(outer());
    // The second frame would reveal a parent that was resumed late.
    TickFrames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"child end"}));
    EXPECT_EQ(engine::Routines::RunningCount(), 0u);
}

}  // namespace
