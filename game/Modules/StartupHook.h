#pragma once
#include <span>

namespace quorlin {

// One start-up hook of a subsystem's table. The host runs every table's
// before-first-scene hooks, loads the first scene, then runs the
// after-first-scene hooks. Hooks of one kind run in no promised order.
struct StartupHook {
    const char* Name;
    void (*Run)();
};

}  // namespace quorlin
