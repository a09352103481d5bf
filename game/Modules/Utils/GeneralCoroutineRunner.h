#pragma once
#include "game/Modules/Utils/GeneralCoroutineRunnerInstance.h"

namespace quorlin {

// Runs routines of static code (play time, notifications, scene loading, level
// files) on one persistent runner, so they survive scene switches.
class GeneralCoroutineRunner {
public:
    // The runner, created on first use (and again if it was destroyed).
    static GeneralCoroutineRunnerInstance& Instance();
    static engine::RoutineHandle Run(engine::Routine routine);
    static bool TryStop(engine::RoutineHandle routine);
};

}  // namespace quorlin
