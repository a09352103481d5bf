#pragma once
#include "engine/Component.h"

namespace quorlin {

// The component of the persistent "GeneralCoroutineRunnerInstance" object, on
// which long-lived routines of static code run.
class GeneralCoroutineRunnerInstance : public engine::Component {
public:
    // Runs `routine` to its end inside an outer routine; the handle is the outer one's.
    engine::RoutineHandle Run(engine::Routine routine);
    // False for an empty handle; otherwise stops the routine (a finished one
    // is a harmless no-op) and answers true.
    bool TryStop(engine::RoutineHandle routine);
};

}  // namespace quorlin
