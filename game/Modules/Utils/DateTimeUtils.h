#pragma once
#include <chrono>
#include <cstdint>
#include <string>

#include "game/Modules/Utility/Persistence/PersistedItem.h"
#include "game/Modules/Utils/TimeSpan.h"

namespace quorlin {

// A UTC instant with millisecond precision.
using DateTime = std::chrono::sys_time<std::chrono::milliseconds>;

// The one clock of the game. Every timed feature keeps whole seconds since
// 1970-01-01 00:00 UTC ("epoch seconds", an int wherever stored or sent) and
// asks here for now, day and week numbers and countdown texts. A debug offset
// kept under "time_offset" is added to every reading of the clock (never to a
// timestamp passed in), so a tester can move the whole game in time.
// Weekdays are Monday 0 to Sunday 6; weeks begin Monday 00:00 UTC.
class DateTimeUtils {
public:
    static constexpr int DAY_SECONDS = 86400;
    static constexpr int WEEK_IN_SECONDS = 604800;
    // 1970-01-01 was a Thursday; week 0 begins on Monday 1970-01-05.
    static constexpr int EPOCK_WEEK_FIRST_DAY_DIFF = 345600;

    struct PersistedTypes {
        // No operation of this build writes it; an earlier build's value is honoured.
        static inline const PersistedItem<int> InstallDay{"InstallDay", 0};
        static inline const PersistedItem<int> TimeOffset{"time_offset", 0};
    };

    // Clock and day numbers.
    static int GetSecondsSinceEpochUTC();
    // The device's wall-clock time read as if it were UTC.
    static int GetSecondsSinceEpochLocal();
    static int GetSecondsSinceEpochLocalOffset(TimeSpan offset);
    static int GetDayUTC();
    static int GetDayLocal();
    static int GetDayCountSinceEpoch(DateTime date);
    static int GetPlayedDayCount();
    static DateTime GetDateTimeFromSeconds(int seconds);

    // Days and weeks.
    static int GetSecondsSinceDayStart();
    static int GetDayStartEpochUTC();
    static int GetSecondStartOfDay();
    static int GetSecondsLeftForDayEnd();
    static int GetSecondsLeftForDayEnd(int timestamp);
    static int GetSecondsPastFromDayStart(int timestamp);
    static int GetDayOfWeekUTC();
    static int GetDayOfWeek(int timestamp);
    static int GetDayOfWeekFromSeconds(int seconds);
    // Index of today in a week that begins `day` days after Monday (day 0..6).
    static int GetDayOfWeekUTCWithOffset(int day);
    static int GetWeekSinceEpochUTC();
    static int GetWeekSinceEpochUTCWithOffset(int day);
    static int GetWeekSinceEpoch(int time);
    static int GetStartSecondOfWeekUTC();
    static int GetPassedLastDayOfWeekSecondUTC();
    static int GetStartSecondOfWeekUTCWithOffset(int day);
    static int GetRemainingSecondsToDayEndWithOffset(int day, int offsetDay);
    static int GetSecondsLeftUntilEndOfWeek();
    static int GetEndOfWeekTimestamp();

    // Countdown texts.
    static std::string GetSecondsString(int secondsLeft);
    static std::string GetUntilEndOfWeekString();
    static std::string GetUntilEndOfDayString();
    static std::string GetSecondsStringWithColons(int secondsLeft);

    // The debug offset and the debug console's time options. The offset options
    // read 0; the typed values wait in DAY_OFFSET/HOUR_OFFSET/MINUTE_OFFSET
    // until AddTimeSpan applies and stores them.
    static TimeSpan SRTimeSpanUTC();
    static TimeSpan SROffsetTimeSpan();
    static int DAY_OFFSET();
    static void DAY_OFFSET(int value);
    static int HOUR_OFFSET();
    static void HOUR_OFFSET(int value);
    static int MINUTE_OFFSET();
    static void MINUTE_OFFSET(int value);
    static int TimeDayOffset();
    static void TimeDayOffset(int value);
    static int TimeHourOffset();
    static void TimeHourOffset(int value);
    static int TimeMinutesOffset();
    static void TimeMinutesOffset(int value);
    static void AddTimeSpan();
    static void SRTimeSpanUTCAddOffsetTimeSpan();
    static std::string UTC_TIME_OFFSET();  // "{days}::{hours}::{minutes}" of the offset
    static std::string UTC_TIME();         // now (UTC) as "MM/dd/yyyy HH:mm:ss"
    // Clears the offsets in memory only; the stored "time_offset" returns at the next start.
    static void ResetTimeSpan();
};

}  // namespace quorlin
