#pragma once

namespace quorlin {

// Where a passenger is, as its last seat check found it.
enum class SeatState { Standing = 0, CorrectSeat = 1, WrongSeat = 2 };

}  // namespace quorlin
