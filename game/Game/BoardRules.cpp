#include "game/Game/BoardRules.h"

#include <array>
#include <cstdlib>

namespace quorlin {
namespace {

using GridPos = Level::GridPos;

// The search's neighbour order: same column first (row - 1, row + 1), then same row.
constexpr std::array<GridPos, 4> kNeighbourSteps{{{-1, 0}, {1, 0}, {0, 1}, {0, -1}}};

GridPos Offset(GridPos p, GridPos d) { return {p.x + d.x, p.y + d.y}; }

// Per cell, the sides a step may leave it by as far as the grid and the seat
// backs allow (bit d for kNeighbourSteps[d]), whoever walks. Taken from the
// step rule itself, asked on behalf of the passenger standing on the far cell
// (if any), so that only passengers are left out.
std::vector<uint8_t> OpenSides(const BoardState& board) {
    std::vector<uint8_t> open(board.occupant.size(), 0);
    for (int x = 0; x < board.rows; ++x)
        for (int y = 0; y < board.columns; ++y) {
            const GridPos from{x, y};
            uint8_t sides = 0;
            for (size_t d = 0; d < kNeighbourSteps.size(); ++d) {
                const GridPos to = Offset(from, kNeighbourSteps[d]);
                if (BoardRules::IsLegalStep(board, from, to, board.PersonAt(to))) sides |= 1u << d;
            }
            open[board.Index(from)] = sides;
        }
    return open;
}

}  // namespace

bool BoardRules::IsLegalStep(const BoardState& board, GridPos from, GridPos to, int walker) {
    if (!board.Contains(to) || !board.Contains(from)) return false;
    if (std::abs(from.x - to.x) + std::abs(from.y - to.y) != 1) return false;
    const int other = board.PersonAt(to);
    if (other >= 0 && other != walker) return false;
    if (from.x != to.x) {
        // Crossing between rows r and r + 1 of one column passes the back of a seat in row r.
        const GridPos front = from.x < to.x ? from : to;
        if (board.HasSeat(front)) return false;
    }
    return true;
}

BoardRules::PathResult BoardRules::FindPath(const BoardState& board, int person, GridPos target) {
    PathResult result;
    if (person < 0 || static_cast<size_t>(person) >= board.people.size()) return result;
    const GridPos start = board.people[static_cast<size_t>(person)].pos;
    if (!board.Contains(target) || target == start || board.PersonAt(target) >= 0) return result;

    // The step rule once per cell for this board, rather than once per side looked at.
    const std::vector<uint8_t> open = OpenSides(board);
    const int columns = board.columns;
    const std::array<int, 4> cellStep{-columns, columns, 1, -1};  // kNeighbourSteps as cell index offsets
    const int startCell = static_cast<int>(board.Index(start));
    const int targetCell = static_cast<int>(board.Index(target));

    // Per cell: the cell the search reached it from, kUnseen while not yet
    // appended. Cells of other passengers count as found already, so the
    // search never enters them.
    constexpr int kUnseen = -1, kTaken = -2;
    std::vector<int> cameFrom(board.occupant.size(), kUnseen);
    for (size_t i = 0; i < cameFrom.size(); ++i) {
        const int other = board.occupant[i];
        if (other >= 0 && other != person) cameFrom[i] = kTaken;
    }

    int startDistance = 0;
    auto& list = result.searched;
    list.reserve(cameFrom.size());
    list.push_back({target, 0});
    cameFrom[static_cast<size_t>(targetCell)] = targetCell;

    for (size_t k = 0; k < list.size() && !result.found; ++k) {
        const SearchEntry entry = list[k];
        const int cell = static_cast<int>(board.Index(entry.pos));
        const uint8_t sides = open[static_cast<size_t>(cell)];
        for (size_t d = 0; d < kNeighbourSteps.size(); ++d) {
            if (!(sides & (1u << d))) continue;
            const int next = cell + cellStep[d];
            if (cameFrom[static_cast<size_t>(next)] != kUnseen) continue;
            cameFrom[static_cast<size_t>(next)] = cell;
            list.push_back({Offset(entry.pos, kNeighbourSteps[d]), entry.distance + 1});
            if (next == startCell) {
                result.found = true;
                startDistance = entry.distance + 1;
            }
        }
    }
    if (!result.found) return result;

    // The cell that first reached a cell is, of its legal neighbours one step
    // closer, the one the search appended first: the search expands cells in
    // list order and the step rule is the same both ways. So the walk back
    // along cameFrom is the earliest-found walk.
    result.walk.reserve(static_cast<size_t>(startDistance));
    for (int cell = startCell; cell != targetCell;) {
        cell = cameFrom[static_cast<size_t>(cell)];
        result.walk.push_back({cell / columns, cell % columns});
    }
    return result;
}

SeatState BoardRules::CheckSeat(const BoardState& board, int person) {
    const BoardState::Passenger& p = board.people[static_cast<size_t>(person)];
    if (p.pos == p.target) return SeatState::CorrectSeat;
    return board.HasSeat(p.pos) ? SeatState::WrongSeat : SeatState::Standing;
}

SeatState BoardRules::SettleSeat(BoardState& board, int person) {
    const SeatState state = CheckSeat(board, person);
    board.people[static_cast<size_t>(person)].seatState = state;
    return state;
}

void BoardRules::BeginWalk(BoardState& board, int person, GridPos target) { board.Relocate(person, target); }

SeatState BoardRules::EndWalk(BoardState& board, int person) {
    BoardState::Passenger& p = board.people[static_cast<size_t>(person)];
    if (p.movesLeft > 0) --p.movesLeft;
    return SettleSeat(board, person);
}

void BoardRules::AddWalks(BoardState& board, int person, int walks) {
    BoardState::Passenger& p = board.people[static_cast<size_t>(person)];
    if (p.HasMoveLimit() && walks > 0) p.movesLeft += walks;
}

bool BoardRules::IsSolved(const BoardState& board) {
    for (const BoardState::Passenger& p : board.people)
        if (p.seatState != SeatState::CorrectSeat) return false;
    return true;
}

std::vector<int> BoardRules::PeopleOutOfMoves(const BoardState& board) {
    std::vector<int> out;
    for (const int person : board.occupant) {
        if (person < 0) continue;
        const BoardState::Passenger& p = board.people[static_cast<size_t>(person)];
        if (p.movesLeft == 0 && p.seatState != SeatState::CorrectSeat) out.push_back(person);
    }
    return out;
}

bool BoardRules::CanWalk(const BoardState& board, int person) {
    return board.people[static_cast<size_t>(person)].movesLeft != 0;
}

std::vector<GridPos> BoardRules::ReachableCells(const BoardState& board, int person) {
    // The step rule is symmetric, so the cells a search from the target would
    // connect to the passenger are the cells a search from the passenger reaches.
    std::vector<GridPos> cells;
    if (!CanWalk(board, person)) return cells;
    const GridPos start = board.people[static_cast<size_t>(person)].pos;
    std::vector<uint8_t> seen(board.occupant.size(), 0);
    std::vector<GridPos> queue{start};
    seen[board.Index(start)] = 1;
    for (size_t k = 0; k < queue.size(); ++k) {
        for (const GridPos& d : kNeighbourSteps) {
            const GridPos next = Offset(queue[k], d);
            if (!IsLegalStep(board, queue[k], next, person) || seen[board.Index(next)]) continue;
            seen[board.Index(next)] = 1;
            queue.push_back(next);
            cells.push_back(next);
        }
    }
    return cells;
}

std::vector<BoardRules::Walk> BoardRules::LegalWalks(const BoardState& board) {
    std::vector<Walk> walks;
    for (int i = 0; i < static_cast<int>(board.people.size()); ++i)
        for (const GridPos& cell : ReachableCells(board, i)) walks.push_back({i, cell});
    return walks;
}

BoardState BoardRules::ApplyWalk(BoardState board, const Walk& walk) {
    BeginWalk(board, walk.person, walk.to);
    EndWalk(board, walk.person);
    return board;
}

bool BoardRules::CanSwap(const BoardState& board, int first, int second) {
    const int count = static_cast<int>(board.people.size());
    return first >= 0 && second >= 0 && first < count && second < count && first != second;
}

void BoardRules::BeginSwap(BoardState& board, int first, int second) {
    const GridPos firstPos = board.people[static_cast<size_t>(first)].pos;
    const GridPos secondPos = board.people[static_cast<size_t>(second)].pos;
    // The second takes the first's cell, then the first the second's (now
    // marked as the second's no longer).
    board.Relocate(second, firstPos);
    board.Relocate(first, secondPos);
}

BoardState BoardRules::ApplySwap(BoardState board, int first, int second) {
    BeginSwap(board, first, second);
    SettleSeat(board, first);
    SettleSeat(board, second);
    return board;
}

bool BoardRules::CanTeleport(const BoardState& board, int person, GridPos to) {
    return person >= 0 && person < static_cast<int>(board.people.size()) && board.Contains(to) &&
           board.PersonAt(to) < 0;
}

void BoardRules::BeginTeleport(BoardState& board, int person, GridPos to) { board.Relocate(person, to); }

BoardState BoardRules::ApplyTeleport(BoardState board, int person, GridPos to) {
    BeginTeleport(board, person, to);
    SettleSeat(board, person);
    return board;
}

std::vector<BoardRules::BoosterMove> BoardRules::LegalBoosterMoves(const BoardState& board) {
    std::vector<BoosterMove> moves;
    const int count = static_cast<int>(board.people.size());
    for (int a = 0; a < count; ++a)
        for (int b = a + 1; b < count; ++b) moves.push_back({BoosterMove::Kind::Swap, a, b, {}});
    for (int p = 0; p < count; ++p)
        for (int x = 0; x < board.rows; ++x)
            for (int y = 0; y < board.columns; ++y)
                if (board.PersonAt({x, y}) < 0) moves.push_back({BoosterMove::Kind::Teleport, p, -1, {x, y}});
    return moves;
}

BoardState BoardRules::ApplyBoosterMove(BoardState board, const BoosterMove& move) {
    if (move.kind == BoosterMove::Kind::Swap) return ApplySwap(std::move(board), move.person, move.other);
    return ApplyTeleport(std::move(board), move.person, move.to);
}

}  // namespace quorlin
