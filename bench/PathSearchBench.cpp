// The path search of a tap against a plain breadth-first search over the
// same grid. The plain one is the yardstick: it finds the same walks with no
// more than a queue, a "came from" cell per cell and the step rule written
// out inline, so the ratio of the two says what the project's search costs
// beyond the search itself.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "game/Game/BoardRules.h"

namespace {

using quorlin::BoardRules;
using quorlin::BoardState;
using GridPos = quorlin::Level::GridPos;

// A 12 x 12 carriage: every other row a row of seats with an aisle in the
// middle, 39 passengers seated at random and the walker in the back corner.
BoardState Carriage() {
    BoardState board(12, 12);
    for (int x = 1; x < 12; x += 2)
        for (int y = 0; y < 12; ++y)
            if (y != 5 && y != 6) board.SetSeat({x, y}, true);
    board.AddPerson({11, 11}, {1, 0});
    std::mt19937 rng(20260105);
    while (board.people.size() < 40) {
        const GridPos p{static_cast<int>(rng() % 12), static_cast<int>(rng() % 12)};
        if (board.HasSeat(p) && board.PersonAt(p) < 0) board.AddPerson(p, p);
    }
    return board;
}

// The plain search: from the target, neighbours in the game's order (row - 1,
// row + 1, column + 1, column - 1), each cell remembering the cell it was
// reached from; the walk follows those back from the walker. The first cell
// to reach another is also the earliest-found of its legal neighbours one
// step closer, so this is the walk the game takes. Empty when there is none.
std::vector<GridPos> PlainWalk(const BoardState& board, int walker, GridPos target) {
    const int rows = board.rows, columns = board.columns;
    const GridPos start = board.people[static_cast<size_t>(walker)].pos;
    const int from = start.x * columns + start.y, to = target.x * columns + target.y;
    std::vector<GridPos> walk;
    if (target.x < 0 || target.x >= rows || target.y < 0 || target.y >= columns || from == to ||
        board.occupant[static_cast<size_t>(to)] >= 0)
        return walk;
    std::vector<int> cameFrom(board.occupant.size(), -1);
    std::vector<int> queue;
    queue.reserve(board.occupant.size());
    cameFrom[static_cast<size_t>(to)] = to;
    queue.push_back(to);
    static constexpr int kDx[4] = {-1, 1, 0, 0}, kDy[4] = {0, 0, 1, -1};
    bool found = false;
    for (size_t k = 0; k < queue.size() && !found; ++k) {
        const int cell = queue[k], x = cell / columns, y = cell % columns;
        for (int d = 0; d < 4; ++d) {
            const int nx = x + kDx[d], ny = y + kDy[d];
            if (nx < 0 || nx >= rows || ny < 0 || ny >= columns) continue;
            const int next = nx * columns + ny;
            if (cameFrom[static_cast<size_t>(next)] >= 0) continue;
            const int other = board.occupant[static_cast<size_t>(next)];
            if (other >= 0 && other != walker) continue;
            // Between two rows of one column lies the back of a seat in the front one.
            if (kDx[d] != 0 && board.seats[static_cast<size_t>((nx < x ? nx : x) * columns + y)]) continue;
            cameFrom[static_cast<size_t>(next)] = cell;
            queue.push_back(next);
            if (next == from) {
                found = true;
                break;
            }
        }
    }
    if (!found) return walk;
    for (int cell = from; cell != to;) {
        cell = cameFrom[static_cast<size_t>(cell)];
        walk.push_back({cell / columns, cell % columns});
    }
    return walk;
}

// Both searches must find the same walks, or the ratio compares nothing:
// every free cell of the carriage as a target, for a few walkers.
std::string CheckSameWalks(const BoardState& board) {
    for (int walker : {0, 1, 17, 39})
        for (int x = 0; x < board.rows; ++x)
            for (int y = 0; y < board.columns; ++y) {
                const GridPos target{x, y};
                if (BoardRules::FindPath(board, walker, target).walk != PlainWalk(board, walker, target))
                    return "the searches differ for passenger " + std::to_string(walker) + " to " + target.ToString();
            }
    return {};
}

// One tap's search: the walker in the back corner to the front corner.
void BM_FindPath12x12With40Passengers(benchmark::State& state) {
    const BoardState board = Carriage();
    const auto probe = BoardRules::FindPath(board, 0, {0, 0});
    if (!probe.found) state.SkipWithError("the carriage has no path to the front corner");
    if (const std::string fault = CheckSameWalks(board); !fault.empty()) state.SkipWithError(fault.c_str());
    state.counters["walk_steps"] = static_cast<double>(probe.walk.size());
    state.counters["searched_cells"] = static_cast<double>(probe.searched.size());
    for (auto _ : state) {
        auto result = BoardRules::FindPath(board, 0, {0, 0});
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_FindPath12x12With40Passengers);

// The same search done plainly: the reference the one above is measured against.
void BM_PlainSearch12x12With40Passengers(benchmark::State& state) {
    const BoardState board = Carriage();
    if (const std::string fault = CheckSameWalks(board); !fault.empty()) state.SkipWithError(fault.c_str());
    for (auto _ : state) {
        auto walk = PlainWalk(board, 0, {0, 0});
        benchmark::DoNotOptimize(walk);
    }
}
BENCHMARK(BM_PlainSearch12x12With40Passengers);

// A solver's step: every walk every passenger could start.
void BM_LegalWalks12x12With40Passengers(benchmark::State& state) {
    const BoardState board = Carriage();
    for (auto _ : state) {
        auto walks = BoardRules::LegalWalks(board);
        benchmark::DoNotOptimize(walks);
    }
}
BENCHMARK(BM_LegalWalks12x12With40Passengers);

}  // namespace
