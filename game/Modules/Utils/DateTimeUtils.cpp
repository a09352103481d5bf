/*
 * Turns the engine's millisecond clock, shifted by a persisted debug offset, into epoch seconds,
 * day and week numbers, countdowns and display strings. Functions that ask for the current time go
 * through NowUtcMs or NowLocalMs, so a changed offset moves them all together. Functions given int
 * seconds take them as they stand. Edits to the offset collect in the shared state and act on the
 * clock only once SRTimeSpanUTCAddOffsetTimeSpan adds them in.
 */
#include "game/Modules/Utils/DateTimeUtils.h"

#include <fmt/format.h>

#include "engine/Clock.h"
#include "engine/Statics.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"

namespace quorlin {
namespace {
constexpr int64_t kDayMs = int64_t{DateTimeUtils::DAY_SECONDS} * 1000;
// Adding this maps week starts (Mondays 00:00 UTC) onto multiples of a week.
constexpr int64_t kWeekShift = DateTimeUtils::WEEK_IN_SECONDS - DateTimeUtils::EPOCK_WEEK_FIRST_DAY_DIFF;

struct State {
    // The saved offset is read when this state is first made, which is at the first use of the
    // clock here. The fields below are not stored and start at zero.
    TimeSpan utcOffset = TimeSpan::FromSeconds(PersistenceManager::Get(DateTimeUtils::PersistedTypes::TimeOffset));
    TimeSpan pendingOffset;
    int dayOffset = 0;
    int hourOffset = 0;
    int minuteOffset = 0;
};
State& S() { return engine::StaticState<State>::Get(); }

// C++ division cuts towards zero, so one is taken off when the signs differ and a remainder is
// left: FloorDiv(-1, 86400) is -1, and FloorMod(-1, 86400) is 86399.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
int64_t FloorMod(int64_t a, int64_t b) { return a - FloorDiv(a, b) * b; }

// Milliseconds since the epoch of now (UTC) with the debug offset.
int64_t NowUtcMs() { return engine::Clock::UtcNowMilliseconds() + S().utcOffset.WholeMilliseconds(); }
// The debug offset is already in NowUtcMs, so local time moves with it too.
int64_t NowLocalMs() { return NowUtcMs() + int64_t{engine::Clock::LocalOffsetSeconds()} * 1000; }
// Whole seconds, cut towards zero.
int64_t NowUtc() { return NowUtcMs() / 1000; }

// Epoch seconds are an int wherever the game stores or sends them; the
// arithmetic above stays in 64 bits.
int ToInt(int64_t v) { return static_cast<int>(v); }

// Time of day and weekday are calendar facts: correct for instants before the
// epoch too.
int64_t SecondsOfDay(int64_t epochSeconds) { return FloorMod(epochSeconds, DateTimeUtils::DAY_SECONDS); }
// For 345600 the day number is 4, and (4 + 3) mod 7 is 0, a Monday.
int Weekday(int64_t epochSeconds) {
    // Day 0 was a Thursday, weekday 3 when Monday is 0.
    return static_cast<int>(FloorMod(FloorDiv(epochSeconds, DateTimeUtils::DAY_SECONDS) + 3, 7));
}
}  // namespace

int DateTimeUtils::GetSecondsSinceEpochUTC() { return ToInt(NowUtc()); }
int DateTimeUtils::GetSecondsSinceEpochLocal() { return ToInt(NowLocalMs() / 1000); }
int DateTimeUtils::GetSecondsSinceEpochLocalOffset(TimeSpan offset) {
    return ToInt((NowLocalMs() + offset.WholeMilliseconds()) / 1000);
}
int DateTimeUtils::GetDayUTC() { return ToInt(NowUtcMs() / kDayMs); }
int DateTimeUtils::GetDayLocal() { return ToInt(NowLocalMs() / kDayMs); }
// The debug offset is added so that the result compares with GetDayUTC. The date must not contain
// the offset already, or it would be shifted twice.
int DateTimeUtils::GetDayCountSinceEpoch(DateTime date) {
    return ToInt((date.time_since_epoch().count() + S().utcOffset.WholeMilliseconds()) / kDayMs);
}
// Steps at local midnight, not at 00:00 UTC.
int DateTimeUtils::GetPlayedDayCount() { return GetDayLocal() - PersistenceManager::Get(PersistedTypes::InstallDay); }
DateTime DateTimeUtils::GetDateTimeFromSeconds(int seconds) {
    // Widened before multiplying, as an int would overflow beyond 2147483 seconds.
    return DateTime(std::chrono::milliseconds(int64_t{seconds} * 1000));
}

int DateTimeUtils::GetSecondsSinceDayStart() { return ToInt(SecondsOfDay(NowUtc())); }
int DateTimeUtils::GetDayStartEpochUTC() { return GetSecondsSinceEpochUTC() - GetSecondsSinceDayStart(); }
int DateTimeUtils::GetSecondStartOfDay() {
    const int64_t now = NowUtc();
    return ToInt(now - SecondsOfDay(now));
}
// Runs from 86400 at midnight down to 1, never 0.
int DateTimeUtils::GetSecondsLeftForDayEnd() { return DAY_SECONDS - GetSecondsSinceDayStart(); }
int DateTimeUtils::GetSecondsLeftForDayEnd(int timestamp) {
    return DAY_SECONDS - GetSecondsPastFromDayStart(timestamp);
}
int DateTimeUtils::GetSecondsPastFromDayStart(int timestamp) { return ToInt(SecondsOfDay(timestamp)); }
int DateTimeUtils::GetDayOfWeekUTC() { return Weekday(NowUtc()); }
int DateTimeUtils::GetDayOfWeek(int timestamp) { return Weekday(timestamp); }
int DateTimeUtils::GetDayOfWeekFromSeconds(int seconds) { return Weekday(seconds); }
// Days passed in a week that starts `day` days after Monday. With day 1 the week starts on
// Tuesday: a Wednesday is 3 when Sunday is 0, and (3 - 1 + 6) mod 7 is 1. FloorMod keeps the
// result in 0 to 6 for larger values of `day` as well.
int DateTimeUtils::GetDayOfWeekUTCWithOffset(int day) {
    const int sundayBased = (Weekday(NowUtc()) + 1) % 7;
    return ToInt(FloorMod(int64_t{sundayBased} - day + 6, 7));
}
int DateTimeUtils::GetWeekSinceEpochUTC() { return GetWeekSinceEpoch(GetSecondsSinceEpochUTC()); }
int DateTimeUtils::GetWeekSinceEpochUTCWithOffset(int day) {
    // Division cuts towards zero, as the stored week numbers were computed.
    return ToInt((NowUtc() - int64_t{day} * DAY_SECONDS - EPOCK_WEEK_FIRST_DAY_DIFF) / WEEK_IN_SECONDS);
}
// Week 0 starts EPOCK_WEEK_FIRST_DAY_DIFF seconds after the epoch, and the number steps on Mondays
// at 00:00 UTC.
int DateTimeUtils::GetWeekSinceEpoch(int time) {
    return ToInt((int64_t{time} - EPOCK_WEEK_FIRST_DAY_DIFF) / WEEK_IN_SECONDS);
}
int DateTimeUtils::GetStartSecondOfWeekUTC() {
    const int64_t now = NowUtc();
    return ToInt(now - SecondsOfDay(now) - int64_t{Weekday(now)} * DAY_SECONDS);
}
// Gives the same instant as GetStartSecondOfWeekUTC: Monday 00:00 UTC of the current week.
int DateTimeUtils::GetPassedLastDayOfWeekSecondUTC() {
    const int64_t now = NowUtc();
    return ToInt(now - int64_t{Weekday(now)} * DAY_SECONDS - SecondsOfDay(now));
}
// The start may lie in the previous calendar week: on a Monday with day 1 it is the Tuesday six
// days earlier.
int DateTimeUtils::GetStartSecondOfWeekUTCWithOffset(int day) {
    const int64_t now = NowUtc();
    return ToInt(now - SecondsOfDay(now) - int64_t{GetDayOfWeekUTCWithOffset(day)} * DAY_SECONDS);
}
// `day` counts from 0 within the week shifted by `offsetDay`. An hour into the first day, day 0
// leaves 86400 - 3600 = 82800 seconds. A day that is already over gives a negative result.
int DateTimeUtils::GetRemainingSecondsToDayEndWithOffset(int day, int offsetDay) {
    return ToInt(int64_t{GetStartSecondOfWeekUTCWithOffset(offsetDay)} + (int64_t{day} + 1) * DAY_SECONDS - NowUtc());
}
// One second before Monday 00:00 UTC this gives 1. On Monday 00:00 itself the remainder is 0 and a
// full week is returned.
int DateTimeUtils::GetSecondsLeftUntilEndOfWeek() {
    return ToInt(WEEK_IN_SECONDS - (NowUtc() + kWeekShift) % WEEK_IN_SECONDS);
}
int DateTimeUtils::GetEndOfWeekTimestamp() {
    // One reading of the clock serves both terms, so a week change between two readings cannot mix
    // two weeks.
    const int64_t now = NowUtc();
    return ToInt(now - (now + kWeekShift) % WEEK_IN_SECONDS + WEEK_IN_SECONDS);
}

// Shows at most the two largest units, cut down rather than rounded, and drops the smaller one
// when it is zero: 3659 gives "1h", 3660 "1h 1m" and 90000 "1d 1h".
std::string DateTimeUtils::GetSecondsString(int secondsLeft) {
    if (secondsLeft <= 0) return "0s";
    if (secondsLeft < 60) return fmt::format("{}s", secondsLeft);
    if (secondsLeft < 3600) {
        const int seconds = secondsLeft % 60;
        return seconds == 0 ? fmt::format("{}m", secondsLeft / 60) : fmt::format("{}m {}s", secondsLeft / 60, seconds);
    }
    if (secondsLeft < DAY_SECONDS) {
        const int rest = secondsLeft % 3600;
        return rest < 60 ? fmt::format("{}h", secondsLeft / 3600)
                         : fmt::format("{}h {}m", secondsLeft / 3600, rest / 60);
    }
    const int rest = secondsLeft % DAY_SECONDS;
    return rest < 3600 ? fmt::format("{}d", secondsLeft / DAY_SECONDS)
                       : fmt::format("{}d {}h", secondsLeft / DAY_SECONDS, rest / 3600);
}

// Unlike GetSecondsString, this keeps a smaller unit that is zero: 3600 gives "1h 0m".
std::string DateTimeUtils::GetUntilEndOfWeekString() {
    const int s = GetSecondsLeftUntilEndOfWeek();
    if (s <= 0) return "Time is Over!";
    if (s < 60) return fmt::format("{}s", s);
    if (s < 3600) return fmt::format("{}m {}s", s / 60, s % 60);
    if (s < DAY_SECONDS) return fmt::format("{}h {}m", s / 3600, s % 3600 / 60);
    return fmt::format("{}d {}h", s / DAY_SECONDS, s % DAY_SECONDS / 3600);
}

std::string DateTimeUtils::GetUntilEndOfDayString() {
    // Milliseconds left: the fraction of the current second counts.
    const int64_t left = kDayMs - FloorMod(NowUtcMs(), kDayMs);
    if (left >= 3600 * 1000) return fmt::format("{}h {}m", left / 3'600'000, left % 3'600'000 / 60'000);
    if (left >= 60 * 1000) return fmt::format("{}m {}s", left / 60'000, left % 60'000 / 1000);
    // Within the last second the division gives "0s".
    return fmt::format("{}s", left / 1000);
}

std::string DateTimeUtils::GetSecondsStringWithColons(int secondsLeft) {
    // A countdown that has run past its end shows 00:00, not a negative time.
    if (secondsLeft < 0) secondsLeft = 0;
    const int minutes = secondsLeft / 60;
    const int seconds = secondsLeft % 60;
    // Minutes are not carried into hours: 65 gives "01:05" and 3600 gives "60:00". Below 600
    // seconds the minutes have one digit and need the leading zero.
    return fmt::format("{}{}:{}{}", secondsLeft < 600 ? "0" : "", minutes, seconds <= 9 ? "0" : "", seconds);
}

TimeSpan DateTimeUtils::SRTimeSpanUTC() { return S().utcOffset; }
TimeSpan DateTimeUtils::SROffsetTimeSpan() { return S().pendingOffset; }
int DateTimeUtils::DAY_OFFSET() { return S().dayOffset; }
// Setting a day, hour or minute value does not move the clock by itself; it waits for
// SRTimeSpanUTCAddOffsetTimeSpan.
void DateTimeUtils::DAY_OFFSET(int value) { S().dayOffset = value; }
int DateTimeUtils::HOUR_OFFSET() { return S().hourOffset; }
void DateTimeUtils::HOUR_OFFSET(int value) { S().hourOffset = value; }
int DateTimeUtils::MINUTE_OFFSET() { return S().minuteOffset; }
void DateTimeUtils::MINUTE_OFFSET(int value) { S().minuteOffset = value; }
int DateTimeUtils::TimeDayOffset() { return 0; }
void DateTimeUtils::TimeDayOffset(int value) { DAY_OFFSET(value); }
int DateTimeUtils::TimeHourOffset() { return 0; }
void DateTimeUtils::TimeHourOffset(int value) { HOUR_OFFSET(value); }
int DateTimeUtils::TimeMinutesOffset() { return 0; }
void DateTimeUtils::TimeMinutesOffset(int value) { MINUTE_OFFSET(value); }

void DateTimeUtils::AddTimeSpan() { SRTimeSpanUTCAddOffsetTimeSpan(); }

// Adds to the offset in force instead of replacing it: applying one day twice moves the clock by
// two days.
void DateTimeUtils::SRTimeSpanUTCAddOffsetTimeSpan() {
    State& s = S();
    s.pendingOffset += TimeSpan(s.dayOffset, s.hourOffset, s.minuteOffset, 0);
    s.utcOffset += s.pendingOffset;
    // Saving whole seconds loses nothing, since the edits are made in minutes or larger units.
    PersistenceManager::Set(PersistedTypes::TimeOffset, ToInt(s.utcOffset.WholeSeconds()));
    // Cleared after use, or the next call would add the same edit again.
    s.pendingOffset = TimeSpan();
    s.dayOffset = s.hourOffset = s.minuteOffset = 0;
}

std::string DateTimeUtils::UTC_TIME_OFFSET() {
    const TimeSpan offset = S().utcOffset;
    return fmt::format("{}::{}::{}", offset.Days(), offset.Hours(), offset.Minutes());
}

std::string DateTimeUtils::UTC_TIME() {
    const int64_t now = GetSecondsSinceEpochUTC();
    // The date and the time of day both round down, so they agree before the epoch too: -1 gives
    // 12/31/1969 23:59:59.
    const auto day = std::chrono::sys_days(std::chrono::days(FloorDiv(now, DAY_SECONDS)));
    const std::chrono::year_month_day ymd(day);
    const int64_t sod = SecondsOfDay(now);
    return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", static_cast<unsigned>(ymd.month()),
                       static_cast<unsigned>(ymd.day()), static_cast<int>(ymd.year()), sod / 3600, sod % 3600 / 60,
                       sod % 60);
}

// Edits not yet applied are dropped along with the offset in force, so the next reading is the
// engine's own time.
void DateTimeUtils::ResetTimeSpan() {
    State& s = S();
    s.dayOffset = s.hourOffset = s.minuteOffset = 0;
    s.pendingOffset = TimeSpan();
    s.utcOffset = TimeSpan();
}

}  // namespace quorlin
