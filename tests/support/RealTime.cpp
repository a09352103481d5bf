/*
 * Runs engine frames against a real-time deadline that stretches with the machine's time scale.
 */
#include "tests/support/RealTime.h"

#include <cmath>
#include <thread>

#include "engine/Application.h"
#include "engine/Automation.h"

namespace quorlin::test {

std::chrono::milliseconds ScaledWallTime(std::chrono::milliseconds bound) {
    // Rounds up, so a bound of 15 ms at scale 1.5 becomes 23 ms.
    return std::chrono::milliseconds(
        static_cast<long long>(std::ceil(static_cast<double>(bound.count()) * engine::Automation::WallTimeScale())));
}

bool TickUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + ScaledWallTime(limit);
    // The condition is checked before the deadline, so one that already holds succeeds without
    // running a frame.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        engine::Application::Tick(1.0 / 60.0);
        // Gives the network and worker threads a moment between frames.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

void TickFor(std::chrono::milliseconds span) {
    // The condition never holds, so the frames run until the deadline and the false result is
    // dropped.
    TickUntil([] { return false; }, span);
}

}  // namespace quorlin::test
