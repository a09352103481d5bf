#pragma once
#include <chrono>
#include <functional>

namespace quorlin::test {

// Bounds of real (wall-clock) time: how long a test waits for what happens
// outside its manual clock (an answer over the network, another thread).
// Every such bound goes through ScaledWallTime, so that one variable,
// QUORLIN_TEST_TIME_SCALE, stretches them all on a slow or loaded machine.
std::chrono::milliseconds ScaledWallTime(std::chrono::milliseconds bound);

// Runs frames (so that the dispatcher hands over completions) until done()
// answers true or the scaled real-time limit has passed; answers done().
bool TickUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(10));

// Lets the scaled real-time span pass while frames run.
void TickFor(std::chrono::milliseconds span);

}  // namespace quorlin::test
