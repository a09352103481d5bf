/*
 * Names an event's hold states: undecided, held back, free to run.
 */
#pragma once

namespace quorlin {

enum class EventFlowHoldStatus : int { NotSet = 0, BeingHold = 1, NotHolding = 2 };

}  // namespace quorlin
