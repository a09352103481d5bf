/*
 * Checks which retention day is reported at app starts and focus gains, with the clock set by
 * hand. Start() adds the recording platform before the retention helper is initialized, so an
 * event sent during start-up is captured too. StartOnDay() plays a later launch, FocusGained() a
 * return from the background, and Reported() then lists what the current recorder has heard.
 */
#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/Clock.h"
#include "game/Modules/Utility/Backend/NuboIdHelper.h"
#include "game/Modules/Utility/Focus/FocusHelper.h"
#include "game/Modules/Utility/Retention/RetentionHelper.h"
#include "sdk/Attribution/AttributionSdk.h"
#include "tests/support/AppFixture.h"
#include "tests/support/RecordingAnalyticsPlatform.h"

namespace quorlin {
namespace {

class RetentionTest : public test::AppFixture {
protected:
    void Start() {
        Analytics::InitInternal();
        recorder = test::AddRecordingPlatform();
        FocusHelper::Init();
        RetentionHelper::Initialize();
    }
    // A start of the app `days` days after the install day, at noon UTC.
    void StartOnDay(int days) {
        Restart();
        // The clock moves after the restart and before Start(), so that start-up already runs on
        // the new day.
        engine::Clock::SetManualUtc(kStartUtc + int64_t{days} * 86400);
        Start();
    }
    void FocusGained() {
        engine::Application::SetPaused(true);
        engine::Application::SetPaused(false);
        TickFrames(1);
    }
    std::vector<std::string> Reported() const {
        std::vector<std::string> names;
        for (const auto& e : recorder->events) names.push_back(e.name);
        return names;
    }
    std::shared_ptr<test::RecordingAnalyticsPlatform> recorder;
};

TEST_F(RetentionTest, EachRetentionDayIsReportedOnceAtStartOrFocusAndSkippedDaysStaySkipped) {
    Start();
    EXPECT_TRUE(Reported().empty());
    struct Case {
        int day;
        const char* reported;  // nullptr: nothing
    };
    // Each start has a recorder of its own and the whole list is compared. Day 1 giving just rt1
    // therefore shows that the focus gain repeats nothing, and day 3 giving just rt3 shows that
    // the missed rt2 is not made up later.
    for (const Case c : {Case{1, "rt1"}, Case{3, "rt3"}, Case{8, nullptr}, Case{14, "rt14"}, Case{30, "rt30"}}) {
        SCOPED_TRACE(c.day);
        StartOnDay(c.day);
        FocusGained();
        EXPECT_EQ(Reported(), c.reported ? std::vector<std::string>{c.reported} : std::vector<std::string>{});
        EXPECT_EQ(RetentionHelper::GetCohortDay(), c.day);
    }
    // The attribution SDK hears each day twice, the second time with the user id.
    std::vector<sdk::AttributionSdk::SentEvent> sent;
    for (const auto& e : sdk::AttributionSdk::SentEvents())
        if (e.name == "rt30") sent.push_back(e);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_TRUE(sent[0].values.empty());
    EXPECT_EQ(sent[1].values.at("user_id"), NuboIdHelper::GetID());
    EXPECT_EQ(recorder->events[0].parameters.TryGet("user_id")->ToString(), NuboIdHelper::GetID());
}

TEST_F(RetentionTest, AFocusGainOnALaterDaySendsThatDay) {
    Start();
    engine::Clock::SetManualUtc(kStartUtc + 2 * 86400);
    FocusGained();
    EXPECT_EQ(Reported(), std::vector<std::string>{"rt2"});
}

// The cohort day counts calendar days (UTC), the relative one whole days
// since the install moment.
TEST_F(RetentionTest, CohortDaysCountCalendarDaysAndRelativeDaysWholeDays) {
    Start();
    // The install moment is noon, so 18 hours later it is 06:00 on the next date: one calendar day
    // on, but 18 of 24 hours is still 0 whole days.
    engine::Clock::SetManualUtc(kStartUtc + 18 * 3600);
    EXPECT_EQ(RetentionHelper::GetCohortDay(), 1);
    EXPECT_EQ(RetentionHelper::GetRelativeCohortDay(), 0);
    engine::Clock::SetManualUtc(kStartUtc + 86400);
    EXPECT_EQ(RetentionHelper::GetRelativeCohortDay(), 1);
}

}  // namespace
}  // namespace quorlin
