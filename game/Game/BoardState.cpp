/*
 * Builds the starting board of a level and keeps seats, passengers and the occupancy table in
 * step. Seat changes and added passengers end in a seat check by BoardRules, while Relocate leaves
 * that to its caller.
 */
#include "game/Game/BoardState.h"

#include "game/Game/BoardRules.h"

namespace quorlin {

BoardState::BoardState(int rowCount, int columnCount)
    : rows(rowCount),
      columns(columnCount),
      seats(static_cast<size_t>(rowCount) * static_cast<size_t>(columnCount), 0),
      occupant(seats.size(), -1) {}

BoardState BoardState::FromLevel(const Level& level) {
    BoardState board(level.gridNumRows, level.gridNumColumns);
    for (int x = 0; x < board.rows; ++x)
        for (int y = 0; y < board.columns; ++y) board.SetSeat({x, y}, level.CellValue({x, y}) != 0);
    for (const Level::PersonData& p : level.people) board.AddPerson(p.initialPos, p.targetPos, p.moveLimit);
    return board;
}

void BoardState::SetSeat(GridPos pos, bool seat) {
    seats[Index(pos)] = seat ? 1 : 0;
    if (const int person = PersonAt(pos); person >= 0) BoardRules::SettleSeat(*this, person);
}

int BoardState::AddPerson(GridPos pos, GridPos target, int moveLimit) {
    const int index = static_cast<int>(people.size());
    // A limit of 0 or less is stored as -1, which HasMoveLimit reads as unlimited.
    people.push_back({pos, target, moveLimit > 0 ? moveLimit : -1});
    occupant[Index(pos)] = index;
    BoardRules::SettleSeat(*this, index);
    return index;
}

void BoardState::Relocate(int person, GridPos to) {
    Passenger& p = people[static_cast<size_t>(person)];
    // In an exchange of A and B, the first passenger's move to B already overwrote the second's
    // entry there. The second's move must not clear it.
    if (occupant[Index(p.pos)] == person) occupant[Index(p.pos)] = -1;
    p.pos = to;
    occupant[Index(to)] = person;
}

}  // namespace quorlin
