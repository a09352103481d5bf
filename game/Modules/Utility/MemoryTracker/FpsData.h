/*
 * Carries the two whole-number frame rates that FpsCounter::Data returns.
 */
#pragma once

namespace quorlin {

struct FpsData {
    int AverageFps = 0;
    int MinimumFps = 0;
};

}  // namespace quorlin
