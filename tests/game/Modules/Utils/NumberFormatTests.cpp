/*
 * Checks that FormatFixed keeps trailing zeros and drops the minus sign when a value such as -0.04
 * rounds to zero.
 */
#include <gtest/gtest.h>

#include "game/Modules/Utils/NumberFormat.h"

namespace quorlin {
namespace {

TEST(NumberFormatTest, FixedDecimalsRoundHalfAwayFromZero) {
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    // Rounding can carry into the whole part: 0.999 with two decimals gives 1.00.
    const Case cases[] = {
        {1.3, 1, "1.3"},   {1.25, 1, "1.3"}, {-1.25, 1, "-1.3"}, {0.04, 1, "0.0"},   {-0.04, 1, "0.0"},
        {12.0, 1, "12.0"}, {0.5, 0, "1"},    {2.345, 2, "2.35"}, {0.999, 2, "1.00"}, {7, 0, "7"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatFixed(c.value, c.decimals), c.text) << c.value;
}

}  // namespace
}  // namespace quorlin
