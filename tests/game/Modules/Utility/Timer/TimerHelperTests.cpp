/*
 * Drives a simulated clock and counts how often a once-per-second callback service runs its
 * subscribers. Count registers a lambda that raises calls and hands back the handle, which a test
 * must hold on to, since destroying the handle ends the registration. Callbacks begin after Init,
 * and a test may register before or after another subscriber but has to call Init before it
 * expects a tick. Several waits end just past a whole second, such as 2.01, so that the expected
 * tick has surely happened.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/Application.h"
#include "engine/Clock.h"
#include "game/Modules/Utility/Timer/TimerHelper.h"
#include "tests/support/AppFixture.h"

namespace quorlin {
namespace {

class TimerHelperTest : public test::AppFixture {
protected:
    int calls = 0;
    TimerHelper::Subscription Count() {
        return TimerHelper::RegisterToTimer([this] { ++calls; });
    }
};

TEST_F(TimerHelperTest, OneCallPerSecondOfGameTimeFromInit) {
    // Registered before the first scene, as start-up hooks do.
    auto sub = Count();
    Tick(3);
    EXPECT_EQ(calls, 0) << "no tick before Init";
    TimerHelper::Init();
    TimerHelper::Init();  // a second Init must not start a second tick
    Tick(0.95);
    EXPECT_EQ(calls, 0);
    Tick(0.1);
    EXPECT_EQ(calls, 1);
    Tick(9);
    // 0.95 + 0.1 + 9 is 10.05 seconds since Init, hence ten calls; a second tick started by the
    // repeated Init would have doubled the count.
    EXPECT_EQ(calls, 10);
}

TEST_F(TimerHelperTest, PeriodsDriftAndFollowTheTimeScale) {
    auto sub = Count();
    TimerHelper::Init();
    // With 0.4 s frames a second ends at 1.2 s: six seconds give five ticks.
    TickFrames(15, 0.4);
    EXPECT_EQ(calls, 5);
    calls = 0;
    engine::Clock::SetTimeScale(0.5f);
    Tick(10);
    // Ten seconds at half scale are five seconds of game time.
    EXPECT_EQ(calls, 5);
}

TEST_F(TimerHelperTest, NoTicksWhilePausedAndNoCatchUp) {
    auto sub = Count();
    TimerHelper::Init();
    Tick(2.01);
    ASSERT_EQ(calls, 2);
    engine::Application::SetPaused(true);
    Tick(30);
    EXPECT_EQ(calls, 2);
    engine::Application::SetPaused(false);
    // One long frame of ten seconds is one tick, and the next second starts after it.
    TickFrames(1, 10.0);
    EXPECT_EQ(calls, 3);
    Tick(0.9);
    // The nine surplus seconds of the long frame are dropped, not owed, so 0.9 s later nothing is
    // due.
    EXPECT_EQ(calls, 3);
    Tick(0.2);
    EXPECT_EQ(calls, 4);
}

TEST_F(TimerHelperTest, ThrowingSubscriberDoesNotStopTheOthers) {
    std::vector<std::string> order;
    auto a = TimerHelper::RegisterToTimer([&] { order.push_back("a"); });
    auto b = TimerHelper::RegisterToTimer([&] {
        order.push_back("b");
        throw std::runtime_error("broken countdown");
    });
    auto c = TimerHelper::RegisterToTimer([&] { order.push_back("c"); });
    TimerHelper::Init();
    Tick(2.01);
    // Subscribers run in order of registration, and the one that threw stays registered for the
    // next second.
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c", "a", "b", "c"}));
    EXPECT_TRUE(Logs().Contains("broken countdown", engine::LogLevel::Error));
}

TEST_F(TimerHelperTest, HandleIsTheIdentityOfARegistration) {
    std::function<void()> action = [this] { ++calls; };
    auto first = TimerHelper::RegisterToTimer(action);
    auto second = TimerHelper::RegisterToTimer(action);
    TimerHelper::Init();
    Tick(1.01);
    EXPECT_EQ(calls, 2) << "registered twice runs twice";
    TimerHelper::UnregisterFromTimer(second);
    Tick(1);
    EXPECT_EQ(calls, 3);
    TimerHelper::UnregisterFromTimer(second);  // already gone: no effect
    { auto dropped = std::move(first); }
    // The handle was moved into a local whose scope has ended, which unregistered the action.
    Tick(1);
    EXPECT_EQ(calls, 3);
}

TEST_F(TimerHelperTest, SubscriberMayUnregisterItselfDuringTheTick) {
    // Declared before the lambda, which captures it by reference and reads it only once the
    // assignment below has filled it.
    TimerHelper::Subscription self;
    int selfCalls = 0;
    self = TimerHelper::RegisterToTimer([&] {
        ++selfCalls;
        TimerHelper::UnregisterFromTimer(self);
    });
    auto other = Count();
    TimerHelper::Init();
    Tick(3.01);
    EXPECT_EQ(selfCalls, 1);
    EXPECT_EQ(calls, 3);
}

}  // namespace
}  // namespace quorlin
