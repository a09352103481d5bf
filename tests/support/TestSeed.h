#pragma once
#include <cstdint>

namespace quorlin::test {

// The one seed of a test's randomness, through engine::Random: fresh for
// every test, or QUORLIN_TEST_SEED when set, so that a failing test (which
// prints its seed) can be replayed.
uint64_t PickTestSeed();

// Seeds engine::Random for the test that runs; prints the seed when the
// test has failed by the time it goes. AppFixture holds one; tests without
// the fixture that draw random cases hold their own.
class ScopedTestSeed {
public:
    ScopedTestSeed();
    ~ScopedTestSeed();
    ScopedTestSeed(const ScopedTestSeed&) = delete;
    ScopedTestSeed& operator=(const ScopedTestSeed&) = delete;

    uint64_t Seed() const { return _seed; }

private:
    uint64_t _seed;
};

}  // namespace quorlin::test
