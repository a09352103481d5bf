#pragma once
#include <vector>

#include "game/Game/BoardState.h"
#include "game/Game/SeatState.h"

namespace quorlin {

// The rules of motion of the seat puzzle, as pure functions over a BoardState.
// Seats face the front (row 0); the back of a seat is a wall between its row
// and the row behind it, and passengers block each other.
class BoardRules {
public:
    using GridPos = Level::GridPos;

    // Whether `walker` may step from `from` to the edge-adjacent cell `to`:
    // `to` lies inside the grid, holds no other passenger, and the step does
    // not cross the back of a seat. The seat rule is the same in both
    // directions; a walker of -1 is blocked by every passenger.
    static bool IsLegalStep(const BoardState& board, GridPos from, GridPos to, int walker);

    // One entry of the search list: a cell and its number of steps to the target.
    struct SearchEntry {
        GridPos pos;
        int distance = 0;
    };

    struct PathResult {
        bool found = false;
        // The breadth-first list from the target, in the order cells were appended.
        std::vector<SearchEntry> searched;
        // The cells the walk enters, in order, ending at the target; empty when not found.
        std::vector<GridPos> walk;
    };

    // The path search of a walk of `person` to `target`: breadth-first from
    // the target, neighbours taken as row - 1, row + 1, column + 1, column - 1,
    // stopped once the passenger's cell is reached. The walk goes down the
    // distances one step at a time; where several cells are one step closer it
    // takes the one the search appended first among those it may legally step
    // onto, so between equally short paths the earlier-found one wins.
    // A target that is outside the grid, taken by another passenger or the
    // passenger's own cell gives no path.
    static PathResult FindPath(const BoardState& board, int person, GridPos target);

    // The seat state of a passenger where it stands now.
    static SeatState CheckSeat(const BoardState& board, int person);
    // Records that seat state as the passenger's (at placement, after a
    // booster's flight, at a resume) and returns it.
    static SeatState SettleSeat(BoardState& board, int person);

    // A walk as the game plays it, in two steps. BeginWalk: the passenger
    // stands on its target at once, so other walks and taps see it there; its
    // seat state stays what its last check found. EndWalk, when it has
    // arrived: one of its own walks is spent and its seat is checked.
    static void BeginWalk(BoardState& board, int person, GridPos target);
    static SeatState EndWalk(BoardState& board, int person);
    // More own walks for a passenger with a limit (none for one without).
    static void AddWalks(BoardState& board, int person, int walks);

    // Every passenger's seat state is CorrectSeat (as the checks found them:
    // one walking away from its own seat still counts as seated).
    static bool IsSolved(const BoardState& board);
    // The passengers whose own walks are spent while they are off their own
    // seats, in the order of the seat check: row by row from the front,
    // columns in order.
    static std::vector<int> PeopleOutOfMoves(const BoardState& board);

    // Whether the passenger may start a walk at all (own walk limit).
    static bool CanWalk(const BoardState& board, int person);
    // The cells a walk of `person` may end on (every free cell a legal path reaches).
    static std::vector<GridPos> ReachableCells(const BoardState& board, int person);

    struct Walk {
        int person = -1;
        GridPos to;
        bool operator==(const Walk&) const = default;
    };
    // Every walk a player could start on this board, passengers in index order.
    static std::vector<Walk> LegalWalks(const BoardState& board);
    // The board after a walk that LegalWalks allows, both steps at once: the
    // passenger stands on the target, one of its own walks is spent and its
    // seat is checked.
    static BoardState ApplyWalk(BoardState board, const Walk& walk);

    // The boosters break the move rule: no path is needed, no level move and
    // none of the passengers' own walks is spent.
    //
    // Swap: any two distinct passengers exchange cells, seated or standing.
    static bool CanSwap(const BoardState& board, int first, int second);
    // The cells exchanged at once (so taps and other walks see them there);
    // the seat states wait for each passenger's check when it lands.
    static void BeginSwap(BoardState& board, int first, int second);
    // The board after a swap CanSwap allows, both landed and checked.
    static BoardState ApplySwap(BoardState board, int first, int second);

    // Teleport: one passenger flies to any free cell, seat or floor.
    static bool CanTeleport(const BoardState& board, int person, GridPos to);
    static void BeginTeleport(BoardState& board, int person, GridPos to);
    static BoardState ApplyTeleport(BoardState board, int person, GridPos to);

    struct BoosterMove {
        enum class Kind { Swap, Teleport };
        Kind kind = Kind::Swap;
        int person = -1;
        // Swap: the other passenger; teleport: unused.
        int other = -1;
        // Teleport: the target cell.
        GridPos to;
        bool operator==(const BoosterMove&) const = default;
    };
    // Every booster use a player could make on this board: the swaps of each
    // pair (lower index first), then every passenger's teleports, cells row by row.
    static std::vector<BoosterMove> LegalBoosterMoves(const BoardState& board);
    static BoardState ApplyBoosterMove(BoardState board, const BoosterMove& move);
};

}  // namespace quorlin
