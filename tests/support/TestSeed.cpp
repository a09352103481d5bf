/*
 * Picks a seed, hands it to engine::Random and prints it if the test has failed by the end of the
 * scope.
 */
#include "tests/support/TestSeed.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>

#include "engine/Random.h"

namespace quorlin::test {

uint64_t PickTestSeed() {
    // An empty variable counts as unset; text without leading digits parses as seed 0.
    if (const char* fixed = std::getenv("QUORLIN_TEST_SEED"); fixed && *fixed) return std::strtoull(fixed, nullptr, 10);
    std::random_device rd;
    return (static_cast<uint64_t>(rd()) << 32) | rd();
}

ScopedTestSeed::ScopedTestSeed() : _seed(PickTestSeed()) { engine::Random::Seed(_seed); }

ScopedTestSeed::~ScopedTestSeed() {
    if (::testing::Test::HasFailure())
        std::printf("Random seed of this test: %llu (QUORLIN_TEST_SEED replays it)\n",
                    static_cast<unsigned long long>(_seed));
}

}  // namespace quorlin::test
