/*
 * Sets the engine clock to chosen moments and checks the calendar arithmetic and the countdown
 * texts built on it. Expected values are largely derived from kMonday, a Monday midnight in UTC,
 * plus whole days and seconds, so that a boundary can be hit to the second. Days of the week count
 * from Monday as 0. Besides the clock, two settings move the results: the zone offset given to
 * Clock::UseManual, and the time_offset preference, which is stored and so outlasts a restart.
 */
#include <gtest/gtest.h>

#include "engine/Clock.h"
#include "engine/PlayerPrefs.h"
#include "game/Modules/Utils/DateTimeUtils.h"
#include "tests/support/AppFixture.h"

namespace quorlin {
namespace {
using engine::Clock;

// The fixture's clock starts at noon on that Monday, so taking off 43200 seconds, twelve hours,
// gives its midnight.
class DateTimeUtilsTest : public test::AppFixture {
protected:
    // Monday 2026-01-05 00:00:00 UTC.
    static constexpr int kMonday = static_cast<int>(kStartUtc) - 43200;
    static constexpr int kDay = DateTimeUtils::DAY_SECONDS;
};

TEST_F(DateTimeUtilsTest, NowFollowsTheEngineClock) {
    EXPECT_EQ(DateTimeUtils::GetSecondsSinceEpochUTC(), kStartUtc);
    EXPECT_EQ(DateTimeUtils::GetDayUTC(), kStartUtc / kDay);
    EXPECT_EQ(DateTimeUtils::GetSecondsSinceDayStart(), 43200);
    EXPECT_EQ(DateTimeUtils::GetDayStartEpochUTC(), kMonday);
    EXPECT_EQ(DateTimeUtils::GetSecondStartOfDay(), kMonday);
    EXPECT_EQ(DateTimeUtils::GetDayOfWeekUTC(), 0);
    EXPECT_EQ(DateTimeUtils::UTC_TIME(), "01/05/2026 12:00:00");
    TickFrames(3, 0.5);
    // Three frames of 0.5 s make 1.5 s, and the reading drops the fraction.
    EXPECT_EQ(DateTimeUtils::GetSecondsSinceEpochUTC(), kStartUtc + 1);
}

TEST_F(DateTimeUtilsTest, LocalTimeIsTheWallClockReadAsUtc) {
    // 23:30 UTC in a zone one hour ahead is already the next local day.
    Clock::UseManual(kMonday + 23 * 3600 + 1800, 3600);
    EXPECT_EQ(DateTimeUtils::GetSecondsSinceEpochLocal(), kMonday + 24 * 3600 + 1800);
    EXPECT_EQ(DateTimeUtils::GetDayLocal(), DateTimeUtils::GetDayUTC() + 1);
    EXPECT_EQ(DateTimeUtils::GetSecondsSinceEpochLocalOffset(TimeSpan::FromSeconds(-60)),
              kMonday + 24 * 3600 + 1800 - 60);
    // InstallDay holds a local day number, so the days played are a plain difference of local
    // days.
    engine::PlayerPrefs::SetInt("InstallDay", DateTimeUtils::GetDayLocal() - 3);
    EXPECT_EQ(DateTimeUtils::GetPlayedDayCount(), 3);
}

// Weeks are counted from the first Monday after the epoch, 345600 seconds or four days in, since 1
// January 1970 was a Thursday. Division cuts towards zero, so the days before that Monday also
// fall in week 0: (0 - 345600) / 604800 gives 0, not -1. Week 1 begins at 345600 + 604800 =
// 950400.
TEST_F(DateTimeUtilsTest, WeekNumbersCutTowardsZero) {
    struct Case {
        int time;
        int week;
    };
    const Case cases[] = {{0, 0},      {345599, 0},     {345600, 0},        {950399, 0},
                          {950400, 1}, {kMonday, 2922}, {kMonday - 1, 2921}};
    for (const Case& c : cases) EXPECT_EQ(DateTimeUtils::GetWeekSinceEpoch(c.time), c.week) << c.time;
    Clock::SetManualUtc(950400);
    EXPECT_EQ(DateTimeUtils::GetWeekSinceEpochUTC(), 1);
    // Weeks that begin on Wednesday: Monday and Tuesday still belong to the week before.
    EXPECT_EQ(DateTimeUtils::GetWeekSinceEpochUTCWithOffset(2), 0);
    Clock::SetManualUtc(950400 + 2 * kDay);
    // Two days later it is Wednesday, and the shifted week 1 begins.
    EXPECT_EQ(DateTimeUtils::GetWeekSinceEpochUTCWithOffset(2), 1);
}

// Monday 00:00:00 already belongs to the new week, so a full 604800 seconds are left there, not 0.
// One second earlier, 1 is left and the start is still the old Monday.
TEST_F(DateTimeUtilsTest, WeekStartAndEndAroundMonday) {
    struct Case {
        int now;
        int left;
        int end;
        int start;
        int weekday;
    };
    const int nextMonday = kMonday + 7 * kDay;
    const Case cases[] = {
        {nextMonday - 1, 1, nextMonday, kMonday, 6},                           // Sunday 23:59:59
        {nextMonday, 604800, nextMonday + 604800, nextMonday, 0},              // Monday 00:00:00
        {nextMonday + 1, 604799, nextMonday + 604800, nextMonday, 0},          // Monday 00:00:01
        {kMonday + 3 * kDay + 7200, 4 * kDay - 7200, nextMonday, kMonday, 3},  // Thursday 02:00
    };
    for (const Case& c : cases) {
        Clock::SetManualUtc(c.now);
        EXPECT_EQ(DateTimeUtils::GetSecondsLeftUntilEndOfWeek(), c.left) << c.now;
        EXPECT_EQ(DateTimeUtils::GetEndOfWeekTimestamp(), c.end) << c.now;
        EXPECT_EQ(DateTimeUtils::GetStartSecondOfWeekUTC(), c.start) << c.now;
        EXPECT_EQ(DateTimeUtils::GetPassedLastDayOfWeekSecondUTC(), c.start) << c.now;
        EXPECT_EQ(DateTimeUtils::GetDayOfWeekUTC(), c.weekday) << c.now;
        EXPECT_EQ(DateTimeUtils::GetDayOfWeek(c.now), c.weekday) << c.now;
    }
}

// The index is the number of days since the week last began, wrapped into 0 to 6. For a Monday in
// weeks that begin on Thursday (offset 3) that is 0 - 3 + 7 = 4, and the week started four days
// before this Monday.
TEST_F(DateTimeUtilsTest, WeeksBeginningOnAnotherDay) {
    struct Case {
        int weekday;  // Monday 0
        int offsetDay;
        int index;
    };
    const Case cases[] = {{0, 0, 0}, {6, 0, 6}, {3, 3, 0}, {0, 3, 4}, {2, 3, 6}, {6, 6, 0}, {5, 6, 6}};
    for (const Case& c : cases) {
        const int now = kMonday + c.weekday * kDay + 600;
        Clock::SetManualUtc(now);
        EXPECT_EQ(DateTimeUtils::GetDayOfWeekUTCWithOffset(c.offsetDay), c.index) << c.weekday << "/" << c.offsetDay;
        EXPECT_EQ(DateTimeUtils::GetStartSecondOfWeekUTCWithOffset(c.offsetDay),
                  kMonday + (c.weekday - c.index) * kDay);
    }
    // Monday noon, in a week that begins on Monday: day 0 ends at midnight, day 6 a week later.
    Clock::SetManualUtc(static_cast<int>(kStartUtc));
    EXPECT_EQ(DateTimeUtils::GetRemainingSecondsToDayEndWithOffset(0, 0), 43200);
    // The rest of today, 43200 seconds, plus six whole days.
    EXPECT_EQ(DateTimeUtils::GetRemainingSecondsToDayEndWithOffset(6, 0), 43200 + 6 * kDay);
}

// The number of seconds left works on whole seconds, while the text cuts the exact time left. At
// 86399.5 the number is still 1, but half a second remains and the text reads 0s.
TEST_F(DateTimeUtilsTest, EndOfDayAroundMidnight) {
    struct Case {
        int secondOfDay;
        double fraction;
        int left;
        const char* text;
    };
    const Case cases[] = {
        {0, 0, 86400, "24h 0m"},     {43200, 0, 43200, "12h 0m"}, {82800, 0, 3600, "1h 0m"},
        {82801, 0, 3599, "59m 59s"}, {86340, 0, 60, "1m 0s"},     {86341, 0, 59, "59s"},
        {86399, 0, 1, "1s"},         {86399, 0.5, 1, "0s"},       {86340, 0.5, 60, "59s"},
    };
    for (const Case& c : cases) {
        Clock::SetManualUtc(kMonday + c.secondOfDay);
        Clock::AdvanceManualUtc(c.fraction);
        EXPECT_EQ(DateTimeUtils::GetSecondsLeftForDayEnd(), c.left) << c.secondOfDay;
        EXPECT_EQ(DateTimeUtils::GetSecondsLeftForDayEnd(kMonday + c.secondOfDay), c.left) << c.secondOfDay;
        EXPECT_EQ(DateTimeUtils::GetSecondsPastFromDayStart(kMonday + c.secondOfDay), c.secondOfDay);
        // This text keeps a zero in its second unit, as in 1m 0s, unlike GetSecondsString.
        EXPECT_EQ(DateTimeUtils::GetUntilEndOfDayString(), c.text) << c.secondOfDay << "+" << c.fraction;
    }
}

TEST_F(DateTimeUtilsTest, CountdownTexts) {
    struct Case {
        int seconds;
        const char* text;
    };
    // At most two units are shown, and a second unit of zero is left out rather than replaced by a
    // smaller one: 3659 is 1h, as its 59 seconds make no full minute, and 89999 is 1d. Negative
    // times read as 0s.
    const Case cases[] = {{-5, "0s"},        {0, "0s"},     {59, "59s"},      {60, "1m"},      {61, "1m 1s"},
                          {3599, "59m 59s"}, {3600, "1h"},  {3659, "1h"},     {3660, "1h 1m"}, {86399, "23h 59m"},
                          {86400, "1d"},     {89999, "1d"}, {90000, "1d 1h"}, {604800, "7d"}};
    for (const Case& c : cases) EXPECT_EQ(DateTimeUtils::GetSecondsString(c.seconds), c.text) << c.seconds;

    // Minutes do not roll over into hours, so 6000 seconds read 100:00.
    const Case colons[] = {{0, "00:00"},   {9, "00:09"},    {65, "01:05"},    {599, "09:59"},
                           {600, "10:00"}, {3599, "59:59"}, {6000, "100:00"}, {-3, "00:00"}};
    for (const Case& c : colons) EXPECT_EQ(DateTimeUtils::GetSecondsStringWithColons(c.seconds), c.text) << c.seconds;
}

TEST_F(DateTimeUtilsTest, UntilEndOfWeekTexts) {
    const int nextMonday = kMonday + 7 * kDay;
    struct Case {
        int left;
        const char* text;
    };
    // Zero units stay in these texts. The last case is Monday midnight itself, where the whole
    // week of 604800 seconds is left.
    const Case cases[] = {{1, "1s"},       {59, "59s"},        {60, "1m 0s"},    {3599, "59m 59s"},
                          {3600, "1h 0m"}, {86399, "23h 59m"}, {86400, "1d 0h"}, {604800, "7d 0h"}};
    for (const Case& c : cases) {
        Clock::SetManualUtc(nextMonday - c.left);
        EXPECT_EQ(DateTimeUtils::GetUntilEndOfWeekString(), c.text) << c.left;
    }
}

TEST_F(DateTimeUtilsTest, StoredOffsetMovesEveryReadingButNoTimestamp) {
    engine::PlayerPrefs::SetInt("time_offset", 86400);
    EXPECT_EQ(DateTimeUtils::GetSecondsSinceEpochUTC(), kStartUtc + 86400);
    EXPECT_EQ(DateTimeUtils::GetDayUTC(), kStartUtc / kDay + 1);
    // A day count taken through GetDateTimeFromSeconds does come out a day later, while
    // GetDayOfWeek and GetSecondsLeftForDayEnd below take their timestamps as given.
    EXPECT_EQ(DateTimeUtils::GetDayCountSinceEpoch(DateTimeUtils::GetDateTimeFromSeconds(kMonday)), kMonday / kDay + 1);
    // An offset of a whole day leaves the time of day alone.
    EXPECT_EQ(DateTimeUtils::GetSecondsSinceDayStart(), 43200);
    EXPECT_EQ(DateTimeUtils::GetDayOfWeekUTC(), 1);
    EXPECT_EQ(DateTimeUtils::GetDayOfWeek(kMonday), 0);
    EXPECT_EQ(DateTimeUtils::GetSecondsLeftForDayEnd(kMonday + 43200), 43200);
}

// Entered days, hours and minutes are held back until AddTimeSpan adds them to the active offset
// and stores the sum.
TEST_F(DateTimeUtilsTest, DebugConsoleAppliesAndStoresTheOffset) {
    DateTimeUtils::TimeDayOffset(1);
    DateTimeUtils::TimeHourOffset(2);
    DateTimeUtils::TimeMinutesOffset(3);
    // The overload without an argument does not return the pending day; DAY_OFFSET() does.
    EXPECT_EQ(DateTimeUtils::TimeDayOffset(), 0);
    EXPECT_EQ(DateTimeUtils::DAY_OFFSET(), 1);
    EXPECT_EQ(DateTimeUtils::GetSecondsSinceEpochUTC(), kStartUtc);  // pending until applied
    DateTimeUtils::AddTimeSpan();
    const int offset = kDay + 2 * 3600 + 3 * 60;
    EXPECT_EQ(DateTimeUtils::GetSecondsSinceEpochUTC(), kStartUtc + offset);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("time_offset"), offset);
    EXPECT_EQ(DateTimeUtils::UTC_TIME_OFFSET(), "1::2::3");
    // Applying clears the pending parts, so the next application adds just what was entered since.
    EXPECT_EQ(DateTimeUtils::DAY_OFFSET(), 0);
    EXPECT_EQ(DateTimeUtils::SROffsetTimeSpan(), TimeSpan());

    // A second application adds to the first.
    DateTimeUtils::MINUTE_OFFSET(-3);
    DateTimeUtils::AddTimeSpan();
    // The parts may be negative: 93780 - 180 leaves 93600 seconds.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("time_offset"), offset - 180);

    // Reset clears memory only; the stored offset returns with the next run.
    DateTimeUtils::ResetTimeSpan();
    EXPECT_EQ(DateTimeUtils::GetSecondsSinceEpochUTC(), kStartUtc);
    Restart();
    // The clock is put back to the same moment after the restart, so the difference seen is the
    // stored offset alone.
    Clock::SetManualUtc(kStartUtc);
    EXPECT_EQ(DateTimeUtils::GetSecondsSinceEpochUTC(), kStartUtc + offset - 180);
}

// Days appear before a dot when there are any, and a fraction is written with seven digits. A
// negative span has one leading minus in its text.
TEST(TimeSpanTest, TextForm) {
    EXPECT_EQ(TimeSpan().ToString(), "00:00:00");
    EXPECT_EQ(TimeSpan(1, 2, 3, 4).ToString(), "1.02:03:04");
    EXPECT_EQ((-TimeSpan(0, 0, 1, 30)).ToString(), "-00:01:30");
    EXPECT_EQ(TimeSpan::FromMilliseconds(1500).ToString(), "00:00:01.5000000");
    // The parts of a negative span carry the sign themselves, so the hours are -2 and not 21 or
    // 22.
    EXPECT_EQ(TimeSpan(-TimeSpan(1, 2, 3, 0)).Hours(), -2);
}

}  // namespace
}  // namespace quorlin
