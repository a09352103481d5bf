/*
 * Holds the parts of TimeSpan that need floating-point rounding or text formatting.
 */
#include "game/Modules/Utils/TimeSpan.h"

#include <fmt/format.h>

#include <cmath>

namespace quorlin {

// Rounds to the nearest tick instead of cutting.
TimeSpan TimeSpan::FromSecondsF(double seconds) {
    return TimeSpan(static_cast<int64_t>(std::llround(seconds * static_cast<double>(TicksPerSecond))));
}

std::string TimeSpan::ToString() const {
    // The magnitude as unsigned, so that the smallest span does not overflow.
    const bool negative = _ticks < 0;
    // Negating after the cast wraps modulo 2^64, so even the smallest int64_t gives its true
    // magnitude.
    const uint64_t ticks = negative ? 0 - static_cast<uint64_t>(_ticks) : static_cast<uint64_t>(_ticks);
    const uint64_t days = ticks / TicksPerDay;
    const uint64_t hours = ticks / TicksPerHour % 24;
    const uint64_t minutes = ticks / TicksPerMinute % 60;
    const uint64_t seconds = ticks / TicksPerSecond % 60;
    const uint64_t fraction = ticks % TicksPerSecond;
    std::string text = negative ? "-" : "";
    // Days appear only when present: minus 90061.5 seconds gives "-1.01:01:01.5000000".
    if (days > 0) text += fmt::format("{}.", days);
    text += fmt::format("{:02}:{:02}:{:02}", hours, minutes, seconds);
    if (fraction > 0) text += fmt::format(".{:07}", fraction);
    return text;
}

}  // namespace quorlin
