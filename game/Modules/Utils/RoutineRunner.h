#pragma once
#include "engine/Component.h"

namespace quorlin {

// The component of the persistent "RoutineRunner" object, on which static code
// runs its delayed and per-frame actions. It carries nothing but its routines.
class RoutineRunner : public engine::Component {};

}  // namespace quorlin
