#pragma once
#include <string>
#include <string_view>

namespace quorlin {

struct StringExtensions {
    // "X2Multiplier" -> "x_2_multiplier": an underscore before every upper-case
    // letter after the first character and before every digit that does not
    // follow a digit, then all in lower case.
    static std::string ToUnderscoreCase(std::string_view text);
};

}  // namespace quorlin
