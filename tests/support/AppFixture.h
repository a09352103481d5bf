#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "tests/support/LogCapture.h"
#include "tests/support/TestSeed.h"

namespace engine {
class GameObject;
}

namespace quorlin::test {

// The base of tests that run the program: a fresh temporary data folder,
// every static state reset, a manual clock and a captured log.
class AppFixture : public ::testing::Test {
protected:
    // Monday 2026-01-05 12:00:00 UTC: the manual clock's first instant.
    static constexpr int64_t kStartUtc = 1767614400;

    void SetUp() override;
    void TearDown() override;

    // Runs frames of 1/fps seconds until `seconds` have passed.
    void Tick(double seconds, int fps = 60);
    // Runs `frames` frames of `dt` seconds each.
    void TickFrames(int frames, double dt = 1.0 / 60.0);
    // A real tap on an interface element: pointer down and up over the centre
    // of its picture, through the event system, a frame each. False (with a
    // test failure) when the element has no picture on the screen.
    bool TapImage(engine::GameObject* element);

    // Starts over as the next run of the program would: every static state is
    // dropped and the preference store reopened, the data folder is kept.
    void Restart();

    const std::filesystem::path& DataDir() const { return _dataDir; }
    LogCapture& Logs() { return _logs; }

private:
    std::filesystem::path _rootDir;
    std::filesystem::path _dataDir;
    LogCapture _logs;
    std::optional<ScopedTestSeed> _seed;
    uint64_t _restarts = 0;
};

}  // namespace quorlin::test
