#include "game/Game/BoardRules.h"

#include <array>
#include <cstdlib>

namespace quorlin {
namespace {

using GridPos = Level::GridPos;

// The search's neighbour order: same column first (row - 1, row + 1), then same row.
constexpr std::array<GridPos, 4> kNeighbourSteps{{{-1, 0}, {1, 0}, {0, 1}, {0, -1}}};

GridPos Offset(GridPos p, GridPos d) { return {p.x + d.x, p.y + d.y}; }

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

    // Per cell: its position in the search list, or -1 while not yet appended.
    std::vector<int> order(board.occupant.size(), -1);
    auto& list = result.searched;
    list.reserve(order.size());
    list.push_back({target, 0});
    order[board.Index(target)] = 0;

    for (size_t k = 0; k < list.size() && !result.found; ++k) {
        const SearchEntry entry = list[k];
        for (const GridPos& d : kNeighbourSteps) {
            const GridPos next = Offset(entry.pos, d);
            if (!IsLegalStep(board, entry.pos, next, person) || order[board.Index(next)] >= 0) continue;
            order[board.Index(next)] = static_cast<int>(list.size());
            list.push_back({next, entry.distance + 1});
            if (next == start) result.found = true;
        }
    }
    if (!result.found) return result;

    GridPos current = start;
    int distance = list[static_cast<size_t>(order[board.Index(start)])].distance;
    result.walk.reserve(static_cast<size_t>(distance));
    while (distance > 0) {
        // Of the neighbours one step closer, the earliest appended that may be stepped onto.
        // The cell the search came from always qualifies, so a next cell always exists.
        int best = -1;
        for (const GridPos& d : kNeighbourSteps) {
            const GridPos next = Offset(current, d);
            if (!board.Contains(next)) continue;
            const int index = order[board.Index(next)];
            if (index < 0 || list[static_cast<size_t>(index)].distance != distance - 1) continue;
            if (!IsLegalStep(board, current, next, person)) continue;
            if (best < 0 || index < best) best = index;
        }
        current = list[static_cast<size_t>(best)].pos;
        --distance;
        result.walk.push_back(current);
    }
    return result;
}

SeatState BoardRules::CheckSeat(const BoardState& board, int person) {
    const BoardState::Passenger& p = board.people[static_cast<size_t>(person)];
    if (p.pos == p.target) return SeatState::CorrectSeat;
    return board.HasSeat(p.pos) ? SeatState::WrongSeat : SeatState::Standing;
}

bool BoardRules::IsSolved(const BoardState& board) {
    for (const BoardState::Passenger& p : board.people)
        if (!(p.pos == p.target)) return false;
    return true;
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
    board.Relocate(walk.person, walk.to);
    BoardState::Passenger& p = board.people[static_cast<size_t>(walk.person)];
    if (p.movesLeft > 0) --p.movesLeft;
    return board;
}

}  // namespace quorlin
