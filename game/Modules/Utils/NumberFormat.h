#pragma once
#include <string>

namespace quorlin {

// Fixed-point text in the invariant culture with exactly `decimals` digits
// after the point, rounded half away from zero: the system's "0.0" format is
// FormatFixed(value, 1) (1.25 gives "1.3", -1.25 gives "-1.3").
std::string FormatFixed(double value, int decimals);

}  // namespace quorlin

namespace quorlin {

// The system's optional-digit format: "0.#" is FormatOptionalDigits(value, 1)
// (1 gives "1", 1.5 "1.5", 1.25 "1.3"); trailing zeros and a bare point go.
std::string FormatOptionalDigits(double value, int decimals);

}  // namespace quorlin
