/*
 * Checks that a random stream is fully determined by its seed and stream number, stays apart from
 * the global source, and keeps within its ranges.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/Random.h"

namespace engine {
namespace {

// The stream is taken by value, so drawing here does not advance the caller's.
std::vector<int> Draws(RandomStream stream, int count) {
    std::vector<int> out;
    for (int i = 0; i < count; ++i) out.push_back(stream.Range(0, 1000));
    return out;
}

TEST(RandomStream, OneSeedAndStreamReplayTheSameDrawsAndLeaveTheGlobalSourceAlone) {
    Random::Seed(77);
    const float globalFirst = Random::Value();
    // Seeding again rewinds the global source. If a stream drew from it, the last check would see
    // a later value than globalFirst.
    Random::Seed(77);
    EXPECT_EQ(Draws(RandomStream(42, 3), 50), Draws(RandomStream(42, 3), 50));
    EXPECT_NE(Draws(RandomStream(42, 3), 50), Draws(RandomStream(42, 4), 50)) << "streams of one seed differ";
    EXPECT_NE(Draws(RandomStream(42, 3), 50), Draws(RandomStream(43, 3), 50));
    EXPECT_EQ(Random::Value(), globalFirst) << "the global source did not move";
}

TEST(RandomStream, RangesKeepTheirBounds) {
    RandomStream stream(9);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        // The upper bound is left out for integers, which leaves the five values -2 to 2; the
        // float range may reach its upper bound.
        const int v = stream.Range(-2, 3);
        EXPECT_GE(v, -2);
        EXPECT_LT(v, 3);
        seen.insert(v);
        const float f = stream.Range(0.25f, 0.5f);
        EXPECT_GE(f, 0.25f);
        EXPECT_LE(f, 0.5f);
    }
    EXPECT_EQ(seen.size(), 5u) << "every value comes out";
    EXPECT_EQ(stream.Range(4, 4), 4) << "an empty range gives its minimum";
    EXPECT_EQ(stream.Range(0.7f, 0.7f), 0.7f);
}

}  // namespace
}  // namespace engine
