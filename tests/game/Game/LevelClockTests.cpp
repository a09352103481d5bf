#include "game/Game/LevelClock.h"

#include <gtest/gtest.h>

namespace quorlin {
namespace {

// What frames of 1/60 s over `seconds` reported.
struct Reported {
    int timeUpdates = 0;
    int outOfTime = 0;
    double firstOutOfTimeAt = -1;  // seconds into the run
};

Reported Advance(LevelClock& clock, double seconds, bool countdownRuns, bool walking) {
    Reported run;
    const int frames = static_cast<int>(seconds * 60 + 0.5);
    for (int i = 1; i <= frames; ++i) {
        const LevelClock::Step step = clock.Advance(1.0f / 60.0f, countdownRuns, walking);
        run.timeUpdates += step.timeUpdated ? 1 : 0;
        if (step.outOfTime && run.outOfTime++ == 0) run.firstOutOfTimeAt = i / 60.0;
    }
    return run;
}

TEST(LevelClockTests, AnUntimedLevelCountsItsTimeButNeverFails) {
    LevelClock clock;
    clock.Start(0);
    EXPECT_FALSE(clock.IsTimed());
    const Reported run = Advance(clock, 10, true, false);
    EXPECT_EQ(run.timeUpdates, 0);
    EXPECT_EQ(run.outOfTime, 0);
    EXPECT_FLOAT_EQ(clock.Remaining(), -1);
    EXPECT_NEAR(clock.Elapsed(), 10, 1e-3);
}

TEST(LevelClockTests, TheCountdownWaitsForItsStartAndFailsOnceBelowZero) {
    LevelClock clock;
    clock.Start(2);
    // Before the first walk only the elapsed time runs (the first step shows the limit).
    Reported run = Advance(clock, 3, false, false);
    EXPECT_EQ(run.outOfTime, 0);
    EXPECT_FLOAT_EQ(clock.Remaining(), 2);
    EXPECT_NEAR(clock.Elapsed(), 3, 1e-3);
    // 2 -> 1 -> 0 are shown; the failure comes as the whole seconds pass below zero, not at zero.
    run = Advance(clock, 3, true, false);
    EXPECT_EQ(run.timeUpdates, 2);
    EXPECT_EQ(run.outOfTime, 1);
    EXPECT_NEAR(run.firstOutOfTimeAt, 2.0, 2.0 / 60);
    EXPECT_TRUE(clock.IsSpent());
}

TEST(LevelClockTests, AWalkUnderWayPutsTheFailureOffToTheNextWholeSecond) {
    LevelClock clock;
    clock.Start(1);
    Advance(clock, 1.0 / 60, true, false);
    Reported run = Advance(clock, 1.5, true, true);
    EXPECT_EQ(run.outOfTime, 0) << "a walk that may still win the level";
    run = Advance(clock, 1.0, true, false);
    EXPECT_EQ(run.outOfTime, 1);
    EXPECT_NEAR(run.firstOutOfTimeAt, 0.5, 2.0 / 60) << "at the next whole second";
}

TEST(LevelClockTests, ASpentLimitStandsStillAndCannotFailTheLevelAgainAfterARestart) {
    LevelClock clock;
    clock.Start(1);
    ASSERT_EQ(Advance(clock, 3, true, false).outOfTime, 1);
    const float remaining = clock.Remaining();
    const float elapsed = clock.Elapsed();
    // The resume restarts the routine at once, with the time still below zero.
    clock.Restart();
    const Reported run = Advance(clock, 5, true, false);
    EXPECT_EQ(run.outOfTime, 0);
    EXPECT_EQ(run.timeUpdates, 0);
    EXPECT_FLOAT_EQ(clock.Remaining(), remaining);
    EXPECT_NEAR(clock.Elapsed(), elapsed + 5, 1e-3) << "the level time goes on";
}

}  // namespace
}  // namespace quorlin
