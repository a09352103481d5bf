/*
 * Formats numbers as text by scaling to a whole number, rounding once and splitting the digits
 * with integer arithmetic. The optional-digit form trims the fixed form's result.
 */
#include "game/Modules/Utils/NumberFormat.h"

#include <cmath>
#include <cstdint>

namespace quorlin {

std::string FormatFixed(double value, int decimals) {
    if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
    if (decimals < 0) decimals = 0;
    const double scale = std::pow(10.0, decimals);
    // std::round rounds halves away from zero, as the system's formats do.
    const double scaled = std::round(value * scale);
    // The sign comes from the rounded value, so -0.04 with one decimal gives "0.0", not "-0.0".
    const bool negative = scaled < 0;
    const auto units = static_cast<uint64_t>(std::fabs(scaled));
    const auto factor = static_cast<uint64_t>(scale);
    std::string text = std::to_string(units / factor);
    if (decimals > 0) {
        std::string fraction = std::to_string(units % factor);
        // Restores leading zeros the integer lost: 1.05 with two decimals is 105 units, and
        // remainder 5 becomes "05".
        text += "." + std::string(static_cast<size_t>(decimals) - fraction.size(), '0') + fraction;
    }
    return negative ? "-" + text : text;
}

}  // namespace quorlin

namespace quorlin {

std::string FormatOptionalDigits(double value, int decimals) {
    std::string text = FormatFixed(value, decimals);
    // Without a point there is no fraction to trim; going on would turn "10" into "1".
    if (text.find('.') == std::string::npos) return text;
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    if (text == "-0") text = "0";
    return text;
}

}  // namespace quorlin
