/*
 * Represents a length of time as a single signed tick count and computes everything else from it
 * on demand. Constructors and factories scale their units into ticks, while arithmetic and
 * comparison work on the count directly. The integer operations do not check for overflow, so
 * callers must stay within the int64_t range.
 */
#pragma once
#include <cstdint>
#include <string>

namespace quorlin {

// A signed span of time in ticks of 100 ns. Components (Days, Hours, ...) are
// cut towards zero and carry the sign of the span; ToString gives the
// system's text form "[-][d.]hh:mm:ss[.fffffff]".
class TimeSpan {
public:
    // Not derived from the constant below: it has to stay one thousandth of TicksPerSecond.
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr int64_t TicksPerDay = 24 * TicksPerHour;

    constexpr TimeSpan() = default;
    // Explicit, so that a plain number of seconds is not silently taken for ticks.
    constexpr explicit TimeSpan(int64_t ticks) : _ticks(ticks) {}
    // Parts may exceed their usual range: 25 hours gives Days() 1 and Hours() 1.
    constexpr TimeSpan(int64_t days, int64_t hours, int64_t minutes, int64_t seconds)
        : _ticks(days * TicksPerDay + hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond) {}

    static constexpr TimeSpan FromSeconds(int64_t seconds) { return TimeSpan(seconds * TicksPerSecond); }
    static constexpr TimeSpan FromMilliseconds(int64_t ms) { return TimeSpan(ms * TicksPerMillisecond); }
    static TimeSpan FromSecondsF(double seconds);

    constexpr int64_t Ticks() const { return _ticks; }
    constexpr int Days() const { return static_cast<int>(_ticks / TicksPerDay); }
    // The remainder keeps the sign: a span of -90 minutes gives Hours() -1 and Minutes() -30.
    constexpr int Hours() const { return static_cast<int>(_ticks / TicksPerHour % 24); }
    constexpr int Minutes() const { return static_cast<int>(_ticks / TicksPerMinute % 60); }
    constexpr int Seconds() const { return static_cast<int>(_ticks / TicksPerSecond % 60); }
    constexpr int Milliseconds() const { return static_cast<int>(_ticks / TicksPerMillisecond % 1000); }
    // The whole span in seconds, not the seconds part: for 90 seconds this is 90.0 while Seconds()
    // is 30.
    double TotalSeconds() const { return static_cast<double>(_ticks) / static_cast<double>(TicksPerSecond); }
    double TotalMilliseconds() const { return static_cast<double>(_ticks) / static_cast<double>(TicksPerMillisecond); }
    // Whole seconds, cut towards zero.
    constexpr int64_t WholeSeconds() const { return _ticks / TicksPerSecond; }
    constexpr int64_t WholeMilliseconds() const { return _ticks / TicksPerMillisecond; }

    std::string ToString() const;

    constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(_ticks + o._ticks); }
    constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(_ticks - o._ticks); }
    // The smallest int64_t has no positive counterpart and must not be negated.
    constexpr TimeSpan operator-() const { return TimeSpan(-_ticks); }
    constexpr TimeSpan& operator+=(TimeSpan o) {
        _ticks += o._ticks;
        return *this;
    }
    // Compares the ticks; the defaulted form also supplies == and !=.
    constexpr auto operator<=>(const TimeSpan&) const = default;

private:
    int64_t _ticks = 0;
};

}  // namespace quorlin
