#pragma once
#include "engine/Routine.h"

namespace quorlin {

// The persistent object on which static code runs its delayed and per-frame
// actions. It carries nothing but its routines.
class RoutineRunner : public engine::RoutineOwner {};

}  // namespace quorlin
