#pragma once
#include <functional>

#include "game/Modules/Utils/RoutineRunner.h"

namespace quorlin {

// Delayed and per-frame actions for static code, run on one persistent runner.
class RoutineHelper {
public:
    // The runner, created on first use (and again if it was destroyed).
    static RoutineRunner& RunnerObj();
    // Calls `action` once after `conversionDataTimeout` seconds of game time.
    static void RunAfterDelay(std::function<void()> action, float conversionDataTimeout);
    // Calls `action` `frameDelay` frames later; at once, inside this call, for 0 or less.
    static void DoWithFrameDelay(int frameDelay, std::function<void()> action);
    // Calls `action` once every frame from the next frame on, in registration
    // order, for the rest of the run.
    static void RegisterToTimer(std::function<void()> action);
};

}  // namespace quorlin
