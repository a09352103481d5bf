#include <benchmark/benchmark.h>

#include <random>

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

// One tap's search: the walker in the back corner to the front corner.
void BM_FindPath12x12With40Passengers(benchmark::State& state) {
    const BoardState board = Carriage();
    const auto probe = BoardRules::FindPath(board, 0, {0, 0});
    if (!probe.found) state.SkipWithError("the carriage has no path to the front corner");
    state.counters["walk_steps"] = static_cast<double>(probe.walk.size());
    state.counters["searched_cells"] = static_cast<double>(probe.searched.size());
    for (auto _ : state) {
        auto result = BoardRules::FindPath(board, 0, {0, 0});
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_FindPath12x12With40Passengers);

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
