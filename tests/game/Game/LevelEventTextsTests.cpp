/*
 * Pins the exact strings that level events carry: the encoded move sequence, the extra and end
 * metrics, and the offer stages. Expected values are written out in full because field order,
 * separators and rounding are all part of the format.
 */
#include "game/Game/LevelEventTexts.h"

#include <gtest/gtest.h>

#include "game/Modules/Utils/Base64.h"

namespace quorlin {
namespace {

MoveEntry Entry(const char* movement, MoveType type) { return MoveEntry{movement, type}; }

TEST(LevelEventTextsTests, MoveSequenceIsBase64OfMovementTypeAndComma) {
    // Each move is its movement, the number of its type and a comma, so "1234" with type 3 becomes
    // "12343,".
    const std::vector<MoveEntry> moves{Entry("1234", MoveType::Empty_Move), Entry("3454", MoveType::Correct_Seat)};
    EXPECT_EQ(LevelEventTexts::MoveSequenceBase64(moves, 1, 10), Base64::Encode("12343,34541,"));
    EXPECT_EQ(LevelEventTexts::MoveSequenceBase64(moves, 1, 10), "MTIzNDMsMzQ1NDEs");
    EXPECT_EQ(LevelEventTexts::MoveSequenceBase64({}, 1, 10), "");
}

// Window bounds count from 1 and include both ends. A window reaching past the last move is cut
// short, and one starting beyond it is empty.
TEST(LevelEventTextsTests, TwelveMovesFillTheFirstWindowAndTwoOfTheSecond) {
    std::vector<MoveEntry> moves;
    for (int i = 0; i < 12; ++i) moves.push_back(Entry("0011", MoveType::Wrong_Seat));
    std::string ten;
    for (int i = 0; i < 10; ++i) ten += "00112,";
    EXPECT_EQ(LevelEventTexts::MoveSequenceBase64(moves, 1, 10), Base64::Encode(ten));
    EXPECT_EQ(LevelEventTexts::MoveSequenceBase64(moves, 11, 20), Base64::Encode("00112,00112,"));
    EXPECT_EQ(LevelEventTexts::MoveSequenceBase64(moves, 21, 30), "");
}

TEST(LevelEventTextsTests, Base64PadsShortTails) {
    EXPECT_EQ(Base64::Encode(""), "");
    EXPECT_EQ(Base64::Encode("f"), "Zg==");
    EXPECT_EQ(Base64::Encode("fo"), "Zm8=");
    EXPECT_EQ(Base64::Encode("foo"), "Zm9v");
    // Bytes above 127 must be encoded as unsigned values.
    EXPECT_EQ(Base64::Encode("\xff\xfe"), "//4=");
}

TEST(LevelEventTextsTests, ExtraMetricsOfAStartWithTwentyMovesAndSixtySeconds) {
    LevelEventTexts::ExtraMetrics m;
    m.moves = 20;
    m.levelTime = 60;
    EXPECT_EQ(LevelEventTexts::ExtraMetricsText(m), "20,60,0,0,0,0,0,0,0,0,0,0,0,1.0,0,null0,null");
}

TEST(LevelEventTextsTests, ExtraMetricsPutEveryCounterInItsField) {
    // The third field stays 0, ten counters follow, and the eleventh is joined to "null". 2.25
    // becomes 2.3, so this half rounds up.
    LevelEventTexts::ExtraMetrics m{5, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 2.25f, true};
    EXPECT_EQ(LevelEventTexts::ExtraMetricsText(m), "5,0,0,1,2,3,4,5,6,7,8,9,10,2.3,1,null11,null");
}

TEST(LevelEventTextsTests, EndMetricsRoundTheRemainingTimeHalfToEven) {
    struct Case {
        float remaining;
        const char* tail;
    };
    // Here halves go to the even neighbour, and -0.5 prints as "0" without a minus sign.
    for (const Case& c : {Case{-1, "-1"}, Case{2.5f, "2"}, Case{3.5f, "4"}, Case{2.4f, "2"}, Case{-0.5f, "0"}}) {
        LevelEventTexts::EndMetrics m{7, 3, 2, 1, 4, 1, -2, c.remaining};
        EXPECT_EQ(LevelEventTexts::EndMetricsText(m), std::string("7,3,2,1,4,1,-2,") + c.tail) << c.remaining;
    }
}

TEST(LevelEventTextsTests, EgoStageIsTenMinusOnesEachWithAComma) {
    std::array<int, 10> stages;
    stages.fill(-1);
    // Unlike the metrics, this text ends with a comma.
    EXPECT_EQ(LevelEventTexts::EgoStageText(stages), "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,");
}

}  // namespace
}  // namespace quorlin
