/*
 * Wraps each routine in an outer coroutine and starts that on this component, so stopping goes by
 * the wrapper's handle.
 */
#include "game/Modules/Utils/GeneralCoroutineRunnerInstance.h"

namespace quorlin {
namespace {
// Taken by value, so the outer coroutine's frame owns the routine while awaiting it.
engine::Routine Outer(engine::Routine routine) { co_await std::move(routine); }
}  // namespace

engine::RoutineHandle GeneralCoroutineRunnerInstance::Run(engine::Routine routine) {
    return StartRoutine(Outer(std::move(routine)));
}

bool GeneralCoroutineRunnerInstance::TryStop(engine::RoutineHandle routine) {
    if (!routine) return false;
    StopRoutine(routine);
    return true;
}

}  // namespace quorlin
