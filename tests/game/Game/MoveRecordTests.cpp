/*
 * Checks two pieces of move bookkeeping without a board: the record of moves made, and the plan
 * that turns a path of cells into legs with a heading and a turn flag.
 */
#include <gtest/gtest.h>

#include "game/Game/MoveRecord.h"
#include "game/Game/WalkPlan.h"

namespace quorlin {
namespace {

using GridPos = Level::GridPos;

TEST(MoveRecordTest, MovementIsTheFourNumbersWithoutSeparators) {
    EXPECT_EQ(MoveEntry::Of({1, 2}, {3, 4}, MoveType::Wrong_Seat).movement, "1234");
    EXPECT_EQ(MoveEntry::Of({10, 0}, {2, 11}, MoveType::Empty_Move).movement, "100211");
}

// The kept list stops at fifty while the counter runs on. The fiftieth move has i = 49, so its
// column is 49 % 10 = 9, which is what back() must show.
TEST(MoveRecordTest, EveryMoveIsCountedTheFirstFiftyAreKept) {
    MoveRecord record;
    for (int i = 0; i < 53; ++i)
        record.Add({0, i % 10}, {1, i % 10}, i == 0 ? MoveType::Correct_Seat : MoveType::Infeasible_Move);
    EXPECT_EQ(record.MovesUsed(), 53);
    ASSERT_EQ(record.MoveSequence().size(), 50u);
    EXPECT_EQ(record.MoveSequence().front(), MoveEntry::Of({0, 0}, {1, 0}, MoveType::Correct_Seat));
    EXPECT_EQ(record.MoveSequence().back(), MoveEntry::Of({0, 9}, {1, 9}, MoveType::Infeasible_Move));
    record.Clear();
    EXPECT_EQ(record.MovesUsed(), 0);
    EXPECT_TRUE(record.MoveSequence().empty());
}

// Headings are degrees: 0 towards row 0, 90 towards higher columns, 180 towards higher rows, 270
// towards lower columns. A leg turns only when its heading differs enough from the one before, so
// the second step right does not.
TEST(WalkPlanTest, HeadingsAndTurnsAlongAWalk) {
    // From [2,0] facing the front: up to [1,0], right to [1,1] and [1,2], back down to [2,2].
    const auto legs = WalkPlan::Build({2, 0}, 0.0f, {{1, 0}, {1, 1}, {1, 2}, {2, 2}});
    ASSERT_EQ(legs.size(), 4u);
    const float headings[] = {0, 90, 90, 180};
    const bool turns[] = {false, true, false, true};
    for (size_t i = 0; i < legs.size(); ++i) {
        EXPECT_EQ(legs[i].heading, headings[i]) << i;
        EXPECT_EQ(legs[i].turn, turns[i]) << i;
    }
    // The comparison is of plain numbers: from 300 a step to the front (0) turns,
    // a small difference does not.
    EXPECT_TRUE(WalkPlan::Build({1, 0}, 300.0f, {{0, 0}})[0].turn);
    EXPECT_FALSE(WalkPlan::Build({1, 0}, 30.0f, {{0, 0}})[0].turn);
    EXPECT_EQ(WalkPlan::Build({1, 1}, 0.0f, {{1, 0}})[0].heading, 270.0f);
}

}  // namespace
}  // namespace quorlin
