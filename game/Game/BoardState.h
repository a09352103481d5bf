#pragma once
#include <cstdint>
#include <vector>

#include "game/Game/Level.h"
#include "game/Game/SeatState.h"

namespace quorlin {

// The puzzle's state as plain data: which cells hold seats, where each
// passenger stands, its walks left and its seat state. The rules
// (BoardRules) read and change only this; the level's board keeps the one
// live copy and its objects present it. Cheap to copy, so a solver can keep
// many.
struct BoardState {
    using GridPos = Level::GridPos;

    struct Passenger {
        GridPos pos;
        GridPos target;
        // Walks still allowed; negative means no own limit.
        int movesLeft = -1;
        // As the last seat check found it: a walk changes the cell when it
        // starts and the seat state only when it ends.
        SeatState seatState = SeatState::Standing;

        bool HasMoveLimit() const { return movesLeft >= 0; }
        bool operator==(const Passenger&) const = default;
    };

    int rows = 0;
    int columns = 0;
    // Row-major: cell (x, y) is [x * columns + y].
    std::vector<uint8_t> seats;
    std::vector<int> occupant;  // passenger index, or -1
    std::vector<Passenger> people;

    // An empty board of rows x columns (both at least 1).
    BoardState(int rowCount, int columnCount);
    BoardState() = default;

    // The starting board of a level that passed Level::FindFault.
    static BoardState FromLevel(const Level& level);

    bool Contains(GridPos pos) const { return pos.x >= 0 && pos.x < rows && pos.y >= 0 && pos.y < columns; }
    bool HasSeat(GridPos pos) const { return Contains(pos) && seats[Index(pos)] != 0; }
    // The passenger on a cell, or -1 (also outside the grid).
    int PersonAt(GridPos pos) const { return Contains(pos) ? occupant[Index(pos)] : -1; }

    // Also checks the seat of a passenger standing there.
    void SetSeat(GridPos pos, bool seat);
    // Adds a passenger on a free cell, its seat checked; returns its index.
    int AddPerson(GridPos pos, GridPos target, int moveLimit = 0);
    // Moves a passenger to a free cell; its seat state stays until it is checked.
    void Relocate(int person, GridPos to);

    size_t Index(GridPos pos) const {
        return static_cast<size_t>(pos.x) * static_cast<size_t>(columns) + static_cast<size_t>(pos.y);
    }

    bool operator==(const BoardState&) const = default;
};

}  // namespace quorlin
