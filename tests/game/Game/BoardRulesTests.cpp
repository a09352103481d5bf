#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "game/Game/BoardRules.h"
#include "tests/support/TestSeed.h"

namespace quorlin {
namespace {

using GridPos = Level::GridPos;

// Builds a board from rows of text, row 0 first: '.' plain, 'S' seat,
// 'o' another passenger on a plain cell, 'O' one on a seat, 'w' the walker
// on a plain cell, 'W' the walker on a seat. The walker is passenger 0.
BoardState Board(const std::vector<std::string>& rows) {
    BoardState board(static_cast<int>(rows.size()), static_cast<int>(rows[0].size()));
    std::vector<GridPos> others;
    for (int x = 0; x < board.rows; ++x) {
        for (int y = 0; y < board.columns; ++y) {
            const char c = rows[static_cast<size_t>(x)][static_cast<size_t>(y)];
            board.SetSeat({x, y}, c == 'S' || c == 'O' || c == 'W');
            if (c == 'w' || c == 'W') board.AddPerson({x, y}, {x, y});
            if (c == 'o' || c == 'O') others.push_back({x, y});
        }
    }
    if (board.people.empty()) board.people.push_back({});  // keeps "passenger 1 onwards are the others" true
    for (GridPos p : others) board.AddPerson(p, p);
    return board;
}

std::vector<GridPos> Walk(const BoardState& board, GridPos target) {
    return BoardRules::FindPath(board, 0, target).walk;
}

// Every row of the seat-back rule, one step from the middle cell of a 3 x 3 board.
TEST(BoardRulesStep, SeatBackTable) {
    enum Dir { Back, Side, Front };  // towards row + 1, same row, towards row - 1
    struct Case {
        bool fromSeat, toSeat;
        Dir dir;
        bool legal;
    };
    const Case cases[] = {
        {false, false, Back, true}, {false, false, Side, true}, {false, false, Front, true},
        {false, true, Back, true},  {false, true, Side, true},  {false, true, Front, false},
        {true, false, Back, false}, {true, false, Side, true},  {true, false, Front, true},
        {true, true, Back, false},  {true, true, Side, true},   {true, true, Front, false},
    };
    for (const Case& c : cases) {
        BoardState board(3, 3);
        const GridPos from{1, 1};
        const GridPos to = c.dir == Back ? GridPos{2, 1} : c.dir == Side ? GridPos{1, 2} : GridPos{0, 1};
        board.SetSeat(from, c.fromSeat);
        board.SetSeat(to, c.toSeat);
        board.AddPerson(from, from);
        const std::string what = std::string(c.fromSeat ? "seat" : "plain") + " -> " + (c.toSeat ? "seat" : "plain") +
                                 " dir " + std::to_string(c.dir);
        EXPECT_EQ(BoardRules::IsLegalStep(board, from, to, 0), c.legal) << what;
        // The rule holds the same way back.
        board.Relocate(0, to);
        EXPECT_EQ(BoardRules::IsLegalStep(board, to, from, 0), c.legal) << what << " (reversed)";
    }
}

TEST(BoardRulesStep, OutsideDiagonalAndOccupiedCellsAreNeverLegal) {
    const BoardState board = Board({"w.", ".o"});
    EXPECT_FALSE(BoardRules::IsLegalStep(board, {0, 0}, {-1, 0}, 0));
    EXPECT_FALSE(BoardRules::IsLegalStep(board, {0, 0}, {0, -1}, 0));
    EXPECT_FALSE(BoardRules::IsLegalStep(board, {0, 0}, {1, 1}, 0));  // diagonal
    EXPECT_FALSE(BoardRules::IsLegalStep(board, {0, 1}, {1, 1}, 0));  // another passenger
    EXPECT_TRUE(BoardRules::IsLegalStep(board, {0, 1}, {1, 1}, 1));   // its own cell
}

TEST(BoardRulesPath, InFrontOfTheSeatOneStepBehindItTheWayRound) {
    // Seat at [1,1].
    const BoardState front = Board({".w.", ".S.", "..."});
    EXPECT_EQ(Walk(front, {1, 1}), (std::vector<GridPos>{{1, 1}}));

    const BoardState behind = Board({"...", ".S.", ".w."});
    const std::vector<GridPos> round = Walk(behind, {1, 1});
    ASSERT_EQ(round.size(), 3u);
    EXPECT_EQ(round.back(), (GridPos{1, 1}));
    // It comes in from the side, never from row 2.
    EXPECT_EQ(round[1].x, 1);
    EXPECT_NE(round[1].y, 1);
}

TEST(BoardRulesPath, SeatedPassengerCannotLeaveBackwardsNorEnterTheSeatBehindItsFront) {
    const BoardState board = Board({"...", ".S.", ".W.", "..."});
    // [3,1] is straight behind: the way leads around.
    EXPECT_GT(Walk(board, {3, 1}).size(), 1u);
    // [1,1] is the seat in front: through its back is not a way.
    const std::vector<GridPos> toFrontSeat = Walk(board, {1, 1});
    ASSERT_FALSE(toFrontSeat.empty());
    EXPECT_NE(toFrontSeat.front(), (GridPos{1, 1}));
    EXPECT_GT(toFrontSeat.size(), 1u);
}

TEST(BoardRulesPath, SeatsSideBySideAreOneStepApart) {
    const BoardState board = Board({"WS"});
    EXPECT_EQ(Walk(board, {0, 1}), (std::vector<GridPos>{{0, 1}}));
}

TEST(BoardRulesPath, EqualPathsTakeTheCellTheSearchAppendedFirst) {
    const BoardState board = Board({"...", ".w.", "..."});
    const BoardRules::PathResult result = BoardRules::FindPath(board, 0, {2, 2});
    ASSERT_TRUE(result.found);
    // From [2,2]: row - 1 is [1,2], appended before column - 1, [2,1].
    ASSERT_GE(result.searched.size(), 3u);
    EXPECT_EQ(result.searched[1].pos, (GridPos{1, 2}));
    EXPECT_EQ(result.searched[2].pos, (GridPos{2, 1}));
    EXPECT_EQ(result.walk, (std::vector<GridPos>{{1, 2}, {2, 2}}));
}

TEST(BoardRulesPath, EnclosedTargetHasNoPath) {
    // [2,1] is closed by the seat back of [1,1] in front, passengers at its sides and the wall behind.
    const BoardState board = Board({"w..", ".S.", "o.o"});
    const BoardRules::PathResult result = BoardRules::FindPath(board, 0, {2, 1});
    EXPECT_FALSE(result.found);
    EXPECT_TRUE(result.walk.empty());
    EXPECT_EQ(result.searched.size(), 1u);
}

TEST(BoardRulesPath, WalkNeverCrossesASeatBackEvenWhereTheSearchListPutsThatCellFirst) {
    // Seats at [0,2] and [2,0], another passenger at [1,1], the walker at [1,2] sent to [1,0].
    // [0,2] and [2,2] are both one step closer; [0,2] comes first in the list but lies behind
    // its own seat back seen from [1,2].
    const BoardState board = Board({"..S", ".ow", "S.."});
    const BoardRules::PathResult result = BoardRules::FindPath(board, 0, {1, 0});
    ASSERT_TRUE(result.found);
    EXPECT_EQ(result.walk, (std::vector<GridPos>{{2, 2}, {2, 1}, {2, 0}, {1, 0}}));
    GridPos at = board.people[0].pos;
    for (GridPos next : result.walk) {
        EXPECT_TRUE(BoardRules::IsLegalStep(board, at, next, 0)) << at.ToString() << " -> " << next.ToString();
        at = next;
    }
}

TEST(BoardRulesPath, NoWalkToAnOccupiedOutsideOrOwnCell) {
    const BoardState board = Board({"wo."});
    EXPECT_FALSE(BoardRules::FindPath(board, 0, {0, 1}).found);
    EXPECT_FALSE(BoardRules::FindPath(board, 0, {0, 0}).found);
    EXPECT_FALSE(BoardRules::FindPath(board, 0, {0, 3}).found);
    EXPECT_FALSE(BoardRules::FindPath(board, 7, {0, 2}).found);
}

// On random boards: a path exists exactly for the reachable cells, its
// length is the search distance, and every step of it is legal and goes to
// the earliest-found cell it could take.
TEST(BoardRulesPath, RandomBoardsWalkOnlyLegalShortestSteps) {
    const test::ScopedTestSeed seed;
    const auto below = [](int n) { return engine::Random::Range(0, n); };
    for (int round = 0; round < 200; ++round) {
        const int rows = 2 + below(6), cols = 2 + below(6);
        BoardState board(rows, cols);
        for (int x = 0; x < rows; ++x)
            for (int y = 0; y < cols; ++y) {
                board.SetSeat({x, y}, below(3) == 0);
                if (below(5) == 0) board.AddPerson({x, y}, {x, y});
            }
        if (board.people.empty()) continue;
        const int walker = below(static_cast<int>(board.people.size()));
        const auto reachable = BoardRules::ReachableCells(board, walker);
        const std::set<int> reach = [&] {
            std::set<int> s;
            for (GridPos p : reachable) s.insert(p.GetIndex());
            return s;
        }();
        for (int x = 0; x < rows; ++x)
            for (int y = 0; y < cols; ++y) {
                const GridPos target{x, y};
                const auto result = BoardRules::FindPath(board, walker, target);
                ASSERT_EQ(result.found, reach.count(target.GetIndex()) == 1) << target.ToString();
                if (!result.found) continue;
                int startDistance = -1;
                for (const auto& e : result.searched)
                    if (e.pos == board.people[static_cast<size_t>(walker)].pos) startDistance = e.distance;
                ASSERT_EQ(static_cast<int>(result.walk.size()), startDistance);
                GridPos at = board.people[static_cast<size_t>(walker)].pos;
                int distance = startDistance;
                for (GridPos next : result.walk) {
                    ASSERT_TRUE(BoardRules::IsLegalStep(board, at, next, walker))
                        << at.ToString() << "->" << next.ToString();
                    // Between equally short ways: the earliest-appended legal neighbour one step closer.
                    const auto earliest =
                        std::find_if(result.searched.begin(), result.searched.end(), [&](const auto& e) {
                            return e.distance == distance - 1 &&
                                   std::abs(e.pos.x - at.x) + std::abs(e.pos.y - at.y) == 1 &&
                                   BoardRules::IsLegalStep(board, at, e.pos, walker);
                        });
                    ASSERT_NE(earliest, result.searched.end()) << at.ToString();
                    ASSERT_EQ(earliest->pos, next) << "from " << at.ToString() << " to " << target.ToString();
                    at = next;
                    --distance;
                }
                ASSERT_EQ(at, target);
            }
    }
}

TEST(BoardRulesSeat, SeatStateAndSolved) {
    BoardState board(1, 3);
    board.SetSeat({0, 0}, true);
    board.SetSeat({0, 1}, true);
    const int a = board.AddPerson({0, 0}, {0, 0});
    const int b = board.AddPerson({0, 1}, {0, 0});
    const int c = board.AddPerson({0, 2}, {0, 1});
    EXPECT_EQ(BoardRules::CheckSeat(board, a), SeatState::CorrectSeat);
    EXPECT_EQ(BoardRules::CheckSeat(board, b), SeatState::WrongSeat);
    EXPECT_EQ(BoardRules::CheckSeat(board, c), SeatState::Standing);
    // Placing a passenger records its seat state; so does building a seat under one.
    EXPECT_EQ(board.people[static_cast<size_t>(b)].seatState, SeatState::WrongSeat);
    board.SetSeat({0, 2}, true);
    EXPECT_EQ(board.people[static_cast<size_t>(c)].seatState, SeatState::WrongSeat);
    EXPECT_FALSE(BoardRules::IsSolved(board));
}

TEST(BoardRulesWalk, TheCellChangesWhenAWalkStartsTheLimitAndSeatWhenItEnds) {
    // Row 0: A seated on its own seat, B (one walk) and C (two walks) on plain cells;
    // B's and C's seats in row 1.
    BoardState board(2, 4);
    for (int y : {0, 1, 2}) board.SetSeat({y == 0 ? 0 : 1, y}, true);
    const int a = board.AddPerson({0, 0}, {0, 0});
    const int b = board.AddPerson({0, 1}, {1, 1}, 1);
    const int c = board.AddPerson({0, 2}, {1, 2}, 2);
    EXPECT_TRUE(BoardRules::PeopleOutOfMoves(board).empty());

    // A walks away from its seat: while it walks it still counts as seated.
    BoardRules::BeginWalk(board, a, {0, 3});
    EXPECT_EQ(board.PersonAt({0, 3}), a);
    EXPECT_EQ(board.PersonAt({0, 0}), -1);
    EXPECT_EQ(board.people[static_cast<size_t>(a)].seatState, SeatState::CorrectSeat);
    EXPECT_EQ(BoardRules::EndWalk(board, a), SeatState::Standing);
    EXPECT_EQ(board.people[static_cast<size_t>(a)].movesLeft, -1);  // no own limit: nothing spent

    // B spends its only walk onto A's seat: out of moves, and no walk of its is legal any more.
    BoardRules::BeginWalk(board, b, {0, 0});
    EXPECT_EQ(board.people[static_cast<size_t>(b)].movesLeft, 1);
    EXPECT_TRUE(BoardRules::PeopleOutOfMoves(board).empty());
    EXPECT_EQ(BoardRules::EndWalk(board, b), SeatState::WrongSeat);
    EXPECT_EQ(board.people[static_cast<size_t>(b)].movesLeft, 0);
    EXPECT_FALSE(BoardRules::CanWalk(board, b));
    for (const BoardRules::Walk& w : BoardRules::LegalWalks(board)) EXPECT_NE(w.person, b);
    EXPECT_EQ(BoardRules::PeopleOutOfMoves(board), std::vector<int>{b});

    // C spends both of its walks, ending on B's seat behind B: reported in
    // seat-check order, row 0 first.
    BoardRules::BeginWalk(board, c, {1, 3});
    BoardRules::EndWalk(board, c);
    BoardRules::BeginWalk(board, c, {1, 1});
    EXPECT_EQ(BoardRules::EndWalk(board, c), SeatState::WrongSeat);
    EXPECT_EQ(BoardRules::PeopleOutOfMoves(board), (std::vector<int>{b, c}));

    // ApplyWalk is both steps at once.
    BoardState once = board;
    once = BoardRules::ApplyWalk(once, {a, {0, 1}});
    BoardRules::BeginWalk(board, a, {0, 1});
    BoardRules::EndWalk(board, a);
    EXPECT_EQ(once, board);
}

// Fewest walks (and, when allowed, booster uses) to a solved board, or -1: a
// solver built only from the rules' API.
int FewestSteps(const BoardState& start, bool withBoosters) {
    if (BoardRules::IsSolved(start)) return 0;
    std::map<std::vector<int>, int> depth{{start.occupant, 0}};
    std::deque<BoardState> queue{start};
    while (!queue.empty()) {
        const BoardState board = queue.front();
        queue.pop_front();
        std::vector<BoardState> nexts;
        for (const auto& walk : BoardRules::LegalWalks(board)) nexts.push_back(BoardRules::ApplyWalk(board, walk));
        if (withBoosters)
            for (const auto& move : BoardRules::LegalBoosterMoves(board))
                nexts.push_back(BoardRules::ApplyBoosterMove(board, move));
        for (const BoardState& next : nexts) {
            if (!depth.emplace(next.occupant, depth[board.occupant] + 1).second) continue;
            if (BoardRules::IsSolved(next)) return depth[next.occupant];
            queue.push_back(next);
        }
    }
    return -1;
}
int FewestWalks(const BoardState& start) { return FewestSteps(start, false); }

TEST(BoardRulesSolver, LegalWalksAndApplyWalkSolveSmallLevels) {
    // Two seated passengers holding each other's seats, the seat backs behind them
    // and no free cell in their row: nobody can move.
    BoardState stuck(2, 2);
    stuck.SetSeat({0, 0}, true);
    stuck.SetSeat({0, 1}, true);
    stuck.AddPerson({0, 0}, {0, 1});
    stuck.AddPerson({0, 1}, {0, 0});
    EXPECT_TRUE(BoardRules::LegalWalks(stuck).empty());
    EXPECT_EQ(FewestWalks(stuck), -1);

    // The same two in row 1 with an aisle in front: one steps out, the other
    // moves over, the first comes back in from the front. Three walks.
    BoardState roomy(2, 2);
    roomy.SetSeat({1, 0}, true);
    roomy.SetSeat({1, 1}, true);
    roomy.AddPerson({1, 0}, {1, 1});
    roomy.AddPerson({1, 1}, {1, 0});
    EXPECT_EQ(FewestWalks(roomy), 3);
    BoardState b = roomy;
    for (const BoardRules::Walk& walk :
         {BoardRules::Walk{0, {0, 0}}, BoardRules::Walk{1, {1, 0}}, BoardRules::Walk{0, {1, 1}}}) {
        const auto walks = BoardRules::LegalWalks(b);
        ASSERT_NE(std::find(walks.begin(), walks.end(), walk), walks.end());
        b = BoardRules::ApplyWalk(b, walk);
    }
    EXPECT_TRUE(BoardRules::IsSolved(b));
}

TEST(BoardRulesSolver, OwnWalkLimitIsSpentAndEndsTheWalks) {
    BoardState board(1, 3);
    board.SetSeat({0, 2}, true);
    board.AddPerson({0, 0}, {0, 2}, 1);
    EXPECT_TRUE(BoardRules::CanWalk(board, 0));
    const BoardState after = BoardRules::ApplyWalk(board, {0, {0, 1}});
    EXPECT_EQ(after.people[0].movesLeft, 0);
    EXPECT_FALSE(BoardRules::CanWalk(after, 0));
    EXPECT_TRUE(BoardRules::LegalWalks(after).empty());
    EXPECT_TRUE(BoardRules::ReachableCells(after, 0).empty());
}

TEST(BoardRulesBoosters, SwapExchangesAnyTwoWithoutSpendingWalks) {
    // A stuck pair (seat backs behind, no free cell): no walk, one swap solves it.
    BoardState stuck(2, 2);
    stuck.SetSeat({0, 0}, true);
    stuck.SetSeat({0, 1}, true);
    const int a = stuck.AddPerson({0, 0}, {0, 1}, 2);
    const int b = stuck.AddPerson({0, 1}, {0, 0});
    ASSERT_TRUE(BoardRules::LegalWalks(stuck).empty());

    struct Case {
        int first, second;
        bool legal;
    };
    for (const Case& c : {Case{a, b, true}, Case{b, a, true}, Case{a, a, false}, Case{a, 2, false}, Case{-1, b, false}})
        EXPECT_EQ(BoardRules::CanSwap(stuck, c.first, c.second), c.legal) << c.first << "," << c.second;

    const BoardState swapped = BoardRules::ApplySwap(stuck, a, b);
    EXPECT_EQ(swapped.people[0].pos, (GridPos{0, 1}));
    EXPECT_EQ(swapped.people[1].pos, (GridPos{0, 0}));
    EXPECT_EQ(swapped.PersonAt({0, 1}), a);
    EXPECT_EQ(swapped.PersonAt({0, 0}), b);
    EXPECT_EQ(swapped.people[0].movesLeft, 2);  // own walks untouched
    EXPECT_TRUE(BoardRules::IsSolved(swapped));

    // BeginSwap moves the cells at once and leaves the seat states to the checks.
    BoardState live = stuck;
    BoardRules::BeginSwap(live, a, b);
    EXPECT_EQ(live.occupant, swapped.occupant);
    EXPECT_EQ(live.people[0].seatState, SeatState::WrongSeat);
    EXPECT_FALSE(BoardRules::IsSolved(live));
    BoardRules::SettleSeat(live, a);
    BoardRules::SettleSeat(live, b);
    EXPECT_EQ(live, swapped);
}

TEST(BoardRulesBoosters, TeleportGoesToAnyFreeCellAtAnyDistance) {
    // A walled-in passenger far from its seat: no path, but a teleport lands it.
    BoardState board(3, 3);
    board.SetSeat({0, 2}, true);
    board.SetSeat({2, 0}, true);
    const int walker = board.AddPerson({2, 0}, {0, 2}, 0);
    board.AddPerson({1, 0}, {1, 0});
    board.AddPerson({2, 1}, {2, 1});
    struct Case {
        int person;
        GridPos to;
        bool legal;
    };
    for (const Case& c : {Case{walker, {0, 2}, true}, Case{walker, {1, 1}, true}, Case{walker, {1, 0}, false},
                          Case{walker, {2, 0}, false}, Case{walker, {3, 0}, false}, Case{walker, {0, -1}, false},
                          Case{3, {0, 0}, false}})
        EXPECT_EQ(BoardRules::CanTeleport(board, c.person, c.to), c.legal) << c.to.ToString();

    const BoardState after = BoardRules::ApplyTeleport(board, walker, {0, 2});
    EXPECT_EQ(after.PersonAt({2, 0}), -1);
    EXPECT_EQ(after.PersonAt({0, 2}), walker);
    EXPECT_EQ(after.people[0].seatState, SeatState::CorrectSeat);
    EXPECT_EQ(after.people[0].movesLeft, board.people[0].movesLeft);
    EXPECT_EQ(BoardRules::ApplyTeleport(board, walker, {1, 1}).people[0].seatState, SeatState::Standing);
}

TEST(BoardRulesBoosters, SolverListsBoosterMovesBesideWalks) {
    BoardState board(1, 3);
    board.SetSeat({0, 0}, true);
    board.SetSeat({0, 2}, true);
    board.AddPerson({0, 0}, {0, 2});
    board.AddPerson({0, 2}, {0, 0});
    const auto moves = BoardRules::LegalBoosterMoves(board);
    // One pair to swap, then each passenger to the one free cell.
    ASSERT_EQ(moves.size(), 3u);
    EXPECT_EQ(moves[0], (BoardRules::BoosterMove{BoardRules::BoosterMove::Kind::Swap, 0, 1, {}}));
    EXPECT_EQ(moves[1].kind, BoardRules::BoosterMove::Kind::Teleport);
    EXPECT_EQ(moves[1].to, (GridPos{0, 1}));
    // In a single row they cannot pass each other on foot; one swap seats both.
    EXPECT_EQ(FewestWalks(board), -1);
    EXPECT_EQ(FewestSteps(board, true), 1);
}

}  // namespace
}  // namespace quorlin
