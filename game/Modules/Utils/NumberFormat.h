#pragma once
#include <string>

namespace quorlin {

// Fixed-point text in the invariant culture with exactly `decimals` digits
// after the point, rounded half away from zero: the system's "0.0" format is
// FormatFixed(value, 1) (1.25 gives "1.3", -1.25 gives "-1.3").
std::string FormatFixed(double value, int decimals);

}  // namespace quorlin
