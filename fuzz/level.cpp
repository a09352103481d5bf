// A level file from a downloaded bundle: read, checked, turned into the
// board, and the rules asked what a player could do on it.
#include <algorithm>

#include "fuzz/FuzzSupport.h"
#include "game/Game/BoardRules.h"
#include "game/Game/BoardState.h"
#include "game/Game/Level.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace quorlin;
    // The game's board has a handful of seat and passenger templates.
    const auto level = Level::Load(fuzz::Text(data, size), 4, 4);
    if (!level) return 0;
    for (int x = -1; x <= level->gridNumRows; ++x) (void)level->GetLabelForPos({x, 0}, false, false, x % 2 == 0);
    BoardState board = BoardState::FromLevel(*level);
    (void)BoardRules::IsSolved(board);
    (void)BoardRules::PeopleOutOfMoves(board);
    // A few passengers are enough to walk every rule; a board of thousands
    // would only make each input slow.
    const int people = std::min<int>(static_cast<int>(board.people.size()), 4);
    for (int p = 0; p < people; ++p) {
        (void)BoardRules::CheckSeat(board, p);
        if (!BoardRules::CanWalk(board, p)) continue;
        const auto cells = BoardRules::ReachableCells(board, p);
        if (cells.empty()) continue;
        (void)BoardRules::FindPath(board, p, cells.back());
        BoardRules::BeginWalk(board, p, cells.back());
        (void)BoardRules::EndWalk(board, p);
    }
    (void)BoardRules::IsSolved(board);
    return 0;
}
