/*
 * Checks that a frame rate counter averages frames over elapsed game time, takes its minimum from
 * the longest frame and keeps its figures once stopped.
 */
#include <gtest/gtest.h>

#include "game/Modules/Utility/MemoryTracker/FpsCounter.h"
#include "tests/support/AppFixture.h"

namespace quorlin {
namespace {

class FpsCounterTest : public test::AppFixture {};

TEST_F(FpsCounterTest, AverageOverGameTimeAndMinimumFromTheLongestFrame) {
    FpsCounter counter;
    TickFrames(60, 0.016);
    TickFrames(1, 0.5);
    TickFrames(60, 0.016);
    const FpsData data = counter.Data();
    // The 0.5 s frame alone gives 1 / 0.5 = 2, while the average is 121 frames over 2.42 s, about
    // 50.
    EXPECT_EQ(data.MinimumFps, 2);
    EXPECT_EQ(data.AverageFps, static_cast<int>(121 / (120 * 0.016 + 0.5)));

    counter.Stop();
    TickFrames(1, 1.0);  // no longer watched
    EXPECT_EQ(counter.Data().MinimumFps, 2);
    counter.Stop();  // harmless twice
}

TEST_F(FpsCounterTest, NothingMeasuredYetReadsZero) {
    FpsCounter counter;
    EXPECT_EQ(counter.Data().AverageFps, 0);
    EXPECT_EQ(counter.Data().MinimumFps, 0);
}

}  // namespace
}  // namespace quorlin
