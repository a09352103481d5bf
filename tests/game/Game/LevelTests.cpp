/*
 * Feeds level texts to Level::Load and checks what comes out: how grid cells are laid out, which
 * keys have defaults, how names turn into seat labels, and which texts are refused. The load takes
 * the text and two template counts, seats first and passengers second; the cell values and
 * passenger types in the file are checked against them. A good text yields a level that can be
 * turned into a BoardState, while a bad one yields an empty result and an error in the log. The
 * tests on positions, template numbers and labels build their values by hand and load nothing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/Game/BoardState.h"
#include "game/Game/Level.h"
#include "tests/support/AppFixture.h"

namespace quorlin {
namespace {

using GridPos = Level::GridPos;

// A whole, small level: 2 rows, 3 columns, seat template 1 at [1,0] and 2 at [0,2].
const char* kTwoByThree = R"({
  "grid": [0, 1, 0, 0, 2, 0], "gridNumRows": 2, "gridNumColumns": 3,
  "rowNames": ["1", "2"], "colNames": ["A", "B", "C"],
  "people": [{"initialPos": {"x": 0, "y": 0}, "targetPos": {"x": 1, "y": 0}}]
})";

// Adds nothing to AppFixture; the tests that call Level::Load use it because the rejection test
// reads the captured log through Logs(). The tests that only build values by hand use plain TEST.
class LevelTest : public test::AppFixture {};

// With 2 rows, the cell [row, col] is read from grid entry col * 2 + row. Entry 1 is therefore
// [1,0] and entry 4 is [0,2]. Read row by row, the same entries would land on [0,1] and [1,1],
// which the loop below expects to be plain.
TEST_F(LevelTest, GridIsReadColumnByColumn) {
    auto level = Level::Load(kTwoByThree, 2, 1);
    ASSERT_TRUE(level);
    EXPECT_EQ(level->CellValue({1, 0}), 1);
    EXPECT_EQ(level->CellValue({0, 2}), 2);
    for (GridPos plain : {GridPos{0, 0}, GridPos{0, 1}, GridPos{1, 1}, GridPos{1, 2}})
        EXPECT_EQ(level->CellValue(plain), 0);

    // The board takes a seat to be where the cell value is not zero. The 0 from PersonAt is the
    // place of the first and only passenger in the people list, not a sign of an empty cell.
    const BoardState board = BoardState::FromLevel(*level);
    EXPECT_TRUE(board.HasSeat({1, 0}));
    EXPECT_TRUE(board.HasSeat({0, 2}));
    EXPECT_FALSE(board.HasSeat({0, 0}));
    EXPECT_EQ(board.PersonAt({0, 0}), 0);
}

// The unknown keys sit both at the top level, with nested content, and inside a passenger, so that
// neither place may fail the load.
TEST_F(LevelTest, AbsentKeysKeepDefaultsUnknownKeysAndPosAreIgnored) {
    auto level = Level::Load(R"({
      "grid": [1], "gridNumRows": 1, "gridNumColumns": 1, "rowNames": ["1"], "colNames": ["A"],
      "somethingNew": {"nested": [1, 2]},
      "people": [{"initialPos": {"x": 0, "y": 0}, "pos": {"x": 5, "y": 7}, "targetPos": {"x": 0, "y": 0},
                  "futureKey": true}]
    })",
                             1, 1);
    ASSERT_TRUE(level);
    EXPECT_EQ(level->moveCount, 0);
    EXPECT_EQ(level->levelType, LevelType::Normal);
    EXPECT_EQ(level->levelTime, 0);
    // The default is -1 and not 0, so a file that leaves the key out can be told from one that
    // sets it to 0, as the next test does.
    EXPECT_EQ(level->skipDuration, -1);
    EXPECT_EQ(level->rewardCoins, 0);
    EXPECT_FALSE(level->levelName.has_value());
    ASSERT_EQ(level->people.size(), 1u);
    const Level::PersonData& p = level->people[0];
    // The file gives "pos" as [5,7], far outside this 1 x 1 grid. The load still succeeds and the
    // passenger stands on [0,0], so the key is neither stored nor checked against the bounds.
    EXPECT_EQ(p.pos, (GridPos{0, 0}));
    EXPECT_EQ(p.moveLimit, 0);
    EXPECT_FALSE(p.hideRow);
    EXPECT_FALSE(p.hideCol);
    EXPECT_EQ(p.timeLimit, 0.0f);
}

// Nearly every value differs from the default seen in the test above, so a key that was skipped
// would show. The seat value 2 and the passenger type 2 are also the highest that template counts
// of 2 and 2 allow.
TEST_F(LevelTest, EveryKeyIsRead) {
    auto level = Level::Load(R"({
      "grid": [1, 2], "gridNumRows": 1, "gridNumColumns": 2, "rowNames": ["1"], "colNames": ["A", "B"],
      "moveCount": 12, "levelName": "Tram", "levelType": 3, "levelTime": 90, "skipDuration": 0,
      "rewardCoins": 40, "skipAttemptCount": 2, "Move": 7, "Time": 8,
      "people": [{"initialPos": {"x": 0, "y": 1}, "targetPos": {"x": 0, "y": 0}, "moveLimit": 3, "type": 2,
                  "hideRow": true, "hideCol": false, "timeLimit": 12.5}]
    })",
                             2, 2);
    ASSERT_TRUE(level);
    EXPECT_EQ(level->moveCount, 12);
    // The name is optional, so this comparison also fails when the key was not read at all.
    EXPECT_EQ(level->levelName, "Tram");
    EXPECT_EQ(level->levelType, LevelType::SuperHard);
    EXPECT_EQ(level->levelTime, 90);
    EXPECT_EQ(level->skipDuration, 0);
    EXPECT_EQ(level->rewardCoins, 40);
    EXPECT_EQ(level->skipAttemptCount, 2);
    EXPECT_EQ(level->Move, 7);
    EXPECT_EQ(level->Time, 8);
    const Level::PersonData& p = level->people[0];
    EXPECT_EQ(p.initialPos, (GridPos{0, 1}));
    EXPECT_EQ(p.targetPos, (GridPos{0, 0}));
    EXPECT_EQ(p.moveLimit, 3);
    // The file counts passenger types from 1 and the template list from 0, so type 2 becomes index
    // 1.
    EXPECT_EQ(p.TemplateIndex(), 1);
    EXPECT_TRUE(p.hideRow);
    EXPECT_FLOAT_EQ(p.timeLimit, 12.5f);
}

// Text and index both put the row first: for row 2 and column 3 the index is 2 * 100 + 3 = 203.
TEST(LevelGridPos, ValueEqualityTextAndIndex) {
    EXPECT_EQ((GridPos{2, 3}).ToString(), "[2,3]");
    EXPECT_EQ((GridPos{2, 3}).GetIndex(), 203);
    EXPECT_EQ((GridPos{2, 3}), (GridPos{2, 3}));
    EXPECT_NE((GridPos{2, 3}), (GridPos{3, 2}));
    // The standard asks only that equal keys hash alike. This asks for more: a hash that merely
    // added row and column would give [2,3] and [3,2] the same value.
    EXPECT_NE(std::hash<GridPos>()({2, 3}), std::hash<GridPos>()({3, 2}));
}

// Types of 1 and below all give index 0, so a zero or negative type cannot produce a negative
// index; above that the index is the type less one, as 3 gives 2.
TEST(LevelPersonData, TypesZeroAndOneBothUseTheFirstTemplate) {
    Level::PersonData p;
    for (int type : {-3, 0, 1}) {
        p.type = type;
        EXPECT_EQ(p.TemplateIndex(), 0) << type;
    }
    p.type = 3;
    EXPECT_EQ(p.TemplateIndex(), 2);
}

// After the position come three flags: hide the row, hide the column, and put the column first.
// Hiding replaces a part with "?" but leaves it in its place, so "A3" becomes "?3" without its
// column and "A?" without its row.
TEST(LevelLabel, ColumnOrRowFirstAndHiddenParts) {
    Level level;
    level.rowNames = {"1", "2", "3"};
    level.colNames = {"A", "B"};
    const GridPos rowThreeColA{2, 0};
    EXPECT_EQ(level.GetLabelForPos(rowThreeColA, false, false, true), "A3");
    EXPECT_EQ(level.GetLabelForPos(rowThreeColA, false, false, false), "3A");
    EXPECT_EQ(level.GetLabelForPos(rowThreeColA, false, true, true), "?3");
    EXPECT_EQ(level.GetLabelForPos(rowThreeColA, true, false, true), "A?");
    EXPECT_EQ(level.GetLabelForPos(rowThreeColA, true, true, false), "??");
    // A cell the names do not reach reads "?" instead of reading past the lists.
    EXPECT_EQ(level.GetLabelForPos({5, 9}, false, false, true), "??");
}

// One text that must not load, with a name for the failure message. The flag notJson marks texts
// the parser itself cannot read. The text "null" is valid JSON with the wrong content, so it
// leaves the flag off.
struct BrokenCase {
    const char* what;
    const char* text;
    bool notJson = false;
};

// Each breaks one thing the board build relies on; none may be read out of bounds.
const BrokenCase kBroken[] = {
    {"not JSON", R"({"grid": [0, )", true},
    {"empty text", "", true},
    {"null", "null"},
    {"an array", "[1, 2, 3]"},
    {"no grid", R"({"gridNumRows": 1, "gridNumColumns": 1, "rowNames": ["1"], "colNames": ["A"], "people": []})"},
    {"no people", R"({"grid": [0], "gridNumRows": 1, "gridNumColumns": 1, "rowNames": ["1"], "colNames": ["A"]})"},
    {"no row names", R"({"grid": [0], "gridNumRows": 1, "gridNumColumns": 1, "colNames": ["A"], "people": []})"},
    {"grid shorter than R x C",
     R"({"grid": [0, 1, 0], "gridNumRows": 2, "gridNumColumns": 2, "rowNames": ["1","2"], "colNames": ["A","B"], "people": []})"},
    {"no rows",
     R"({"grid": [], "gridNumRows": 0, "gridNumColumns": 3, "rowNames": [], "colNames": ["A","B","C"], "people": []})"},
    {"no columns (absent)", R"({"grid": [0], "gridNumRows": 1, "rowNames": ["1"], "colNames": [], "people": []})"},
    {"negative rows",
     R"({"grid": [0], "gridNumRows": -1, "gridNumColumns": -1, "rowNames": [], "colNames": [], "people": []})"},
    {"rows times columns overflows",
     R"({"grid": [0], "gridNumRows": 2147483647, "gridNumColumns": 2147483647, "rowNames": [], "colNames": [], "people": []})"},
    {"too few row names",
     R"({"grid": [0, 0], "gridNumRows": 2, "gridNumColumns": 1, "rowNames": ["1"], "colNames": ["A"], "people": []})"},
    {"too few column names",
     R"({"grid": [0, 0], "gridNumRows": 1, "gridNumColumns": 2, "rowNames": ["1"], "colNames": ["A"], "people": []})"},
    {"seat template out of range",
     R"({"grid": [3], "gridNumRows": 1, "gridNumColumns": 1, "rowNames": ["1"], "colNames": ["A"], "people": []})"},
    {"negative cell value",
     R"({"grid": [-1], "gridNumRows": 1, "gridNumColumns": 1, "rowNames": ["1"], "colNames": ["A"], "people": []})"},
    {"passenger template out of range",
     R"({"grid": [1, 0], "gridNumRows": 1, "gridNumColumns": 2, "rowNames": ["1"], "colNames": ["A","B"],
        "people": [{"initialPos": {"x": 0, "y": 1}, "targetPos": {"x": 0, "y": 0}, "type": 3}]})"},
    {"start outside the grid",
     R"({"grid": [1, 0], "gridNumRows": 1, "gridNumColumns": 2, "rowNames": ["1"], "colNames": ["A","B"],
        "people": [{"initialPos": {"x": 1, "y": 0}, "targetPos": {"x": 0, "y": 0}}]})"},
    {"negative start",
     R"({"grid": [1, 0], "gridNumRows": 1, "gridNumColumns": 2, "rowNames": ["1"], "colNames": ["A","B"],
        "people": [{"initialPos": {"x": 0, "y": -1}, "targetPos": {"x": 0, "y": 0}}]})"},
    {"two passengers on one cell",
     R"({"grid": [1, 1], "gridNumRows": 1, "gridNumColumns": 2, "rowNames": ["1"], "colNames": ["A","B"],
        "people": [{"initialPos": {"x": 0, "y": 1}, "targetPos": {"x": 0, "y": 0}},
                   {"initialPos": {"x": 0, "y": 1}, "targetPos": {"x": 0, "y": 1}}]})"},
    {"ticket for a plain cell",
     R"({"grid": [1, 0], "gridNumRows": 1, "gridNumColumns": 2, "rowNames": ["1"], "colNames": ["A","B"],
        "people": [{"initialPos": {"x": 0, "y": 0}, "targetPos": {"x": 0, "y": 1}}]})"},
    {"ticket outside the grid",
     R"({"grid": [1, 0], "gridNumRows": 1, "gridNumColumns": 2, "rowNames": ["1"], "colNames": ["A","B"],
        "people": [{"initialPos": {"x": 0, "y": 0}, "targetPos": {"x": 0, "y": 7}}]})"},
    {"rows as text",
     R"({"grid": [1], "gridNumRows": "1", "gridNumColumns": 1, "rowNames": ["1"], "colNames": ["A"], "people": []})"},
    {"grid of text",
     R"({"grid": ["1"], "gridNumRows": 1, "gridNumColumns": 1, "rowNames": ["1"], "colNames": ["A"], "people": []})"},
    {"people not a list",
     R"({"grid": [1], "gridNumRows": 1, "gridNumColumns": 1, "rowNames": ["1"], "colNames": ["A"], "people": {}})"},
    {"passenger not an object",
     R"({"grid": [1], "gridNumRows": 1, "gridNumColumns": 1, "rowNames": ["1"], "colNames": ["A"], "people": [7]})"},
    {"position not an object",
     R"({"grid": [1], "gridNumRows": 1, "gridNumColumns": 1, "rowNames": ["1"], "colNames": ["A"],
        "people": [{"initialPos": [0, 0], "targetPos": {"x": 0, "y": 0}}]})"},
    {"int beyond range",
     R"({"grid": [1], "gridNumRows": 1, "gridNumColumns": 1, "rowNames": ["1"], "colNames": ["A"], "moveCount": 99999999999, "people": []})"},
    {"unknown level type",
     R"({"grid": [1], "gridNumRows": 1, "gridNumColumns": 1, "rowNames": ["1"], "colNames": ["A"], "levelType": 9, "people": []})"},
};

TEST_F(LevelTest, BrokenFilesAreRejectedAndLogged) {
    for (const BrokenCase& c : kBroken) {
        // Without this, the message left by an earlier case would satisfy the check for the next
        // one.
        Logs().Clear();
        // Both template counts are 2, which puts the 3 in the template cases one past the end. Two
        // size cases are built to fool a bare product check: -1 times -1 is 1, and 2147483647
        // squared wraps to 1 in 32 bits, which in both cases equals the length of the one-entry
        // grid.
        EXPECT_FALSE(Level::Load(c.text, 2, 2)) << c.what;
        if (c.notJson) {
            // The parser's own message, with where it stopped.
            EXPECT_TRUE(Logs().Contains("parse error", engine::LogLevel::Error)) << c.what << "\n" << Logs().AllText();
        } else {
            EXPECT_TRUE(Logs().Contains("Level could not be loaded!", engine::LogLevel::Error)) << c.what << "\n"
                                                                                                << Logs().AllText();
        }
    }
}

TEST_F(LevelTest, TemplateChecksCanBeSkippedByToolsThatBuildNoObjects) {
    const char* text =
        R"({"grid": [9, 0], "gridNumRows": 1, "gridNumColumns": 2, "rowNames": ["1"], "colNames": ["A","B"],
        "people": [{"initialPos": {"x": 0, "y": 1}, "targetPos": {"x": 0, "y": 0}, "type": 6}]})";
    // A count of -1 turns off the check for that kind of template, so seat value 9 and passenger
    // type 6 both pass.
    EXPECT_TRUE(Level::Load(text, -1, -1));
    // The two checks are independent. Here 9 exceeds the 8 seat templates while passengers go
    // unchecked; in the next line type 6 exceeds the 5 passenger templates while seats go
    // unchecked.
    EXPECT_FALSE(Level::Load(text, 8, -1));
    EXPECT_FALSE(Level::Load(text, -1, 5));
}

}  // namespace
}  // namespace quorlin
