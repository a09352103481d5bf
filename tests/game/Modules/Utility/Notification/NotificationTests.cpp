/*
 * Tests the daily reminders that are scheduled as local notifications when the app loses focus and
 * cancelled when it returns. The fixture sets up focus handling, the scheduler and the reminder
 * helper in that order; GrantStep then runs the permission step, without which nothing is
 * scheduled. Tests set a manual clock, lose focus and inspect the scheduled list for times, ids
 * and texts. Fire times are kept in UTC but chosen by local wall clock, so the zone and its clock
 * change matter.
 */
#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/Clock.h"
#include "game/Modules/Utility/Focus/FocusHelper.h"
#include "game/Modules/Utility/Notification/DailyReminderData.h"
#include "game/Modules/Utility/Notification/DailyReminderHelper.h"
#include "game/Modules/Utility/Notification/NotificationHelper.h"
#include "game/Modules/Utility/Notification/NotificationScheduler.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"
#include "game/Modules/Utils/DateTimeUtils.h"
#include "sdk/Notifications/LocalNotifications.h"
#include "tests/support/AppFixture.h"

namespace quorlin {
namespace {
using sdk::LocalNotifications;

// Tuesday 2026-03-24 00:00 UTC; the zone below is one hour ahead of UTC
// until Sunday 2026-03-29 01:00 UTC and two hours ahead from then on.
constexpr int64_t kTuesday = 1774310400;
const engine::LocalZone kCentralEurope{3600, {{1774746000, 7200}}};

class NotificationTest : public test::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        FocusHelper::Init();
        NotificationScheduler::Setup();
        DailyReminderHelper::Init();
    }
    // The callback writes to a local variable, and the step must complete by the end of the one
    // frame run here, with the matching type.
    void GrantStep() {
        bool done = false;
        NotificationHelper().Initialize([&](InitializableType t) { done = t == InitializableType::LocalNotification; });
        TickFrames(1);
        ASSERT_TRUE(done);
    }
    void FocusLost() {
        engine::Application::SetPaused(true);
        TickFrames(1);
    }
    void FocusGained() {
        engine::Application::SetPaused(false);
        TickFrames(1);
    }
    // The local wall-clock time of an instant in the zone in use, as
    // "day-of-month HH:MM".
    static std::string Local(int64_t utc) {
        const int64_t local = utc + engine::Clock::LocalOffsetSecondsAt(utc);
        // Whole days since the 24th are added to 24, so the number runs on past the end of March:
        // 6 April reads 37. That lets the tests compare neighbouring days by adding 1.
        const int64_t day = local / 86400 - kTuesday / 86400 + 24;
        const int64_t minutes = (local % 86400) / 60;
        char text[64];
        std::snprintf(text, sizeof text, "%02lld %02lld:%02lld", static_cast<long long>(day),
                      static_cast<long long>(minutes / 60), static_cast<long long>(minutes % 60));
        return text;
    }
    std::vector<LocalNotifications::Scheduled> Scheduled() const {
        return LocalNotifications::ScheduledNotifications();
    }
};

TEST_F(NotificationTest, ThePermissionIsAskedWhenNotHeldAndNothingIsScheduledBeforeThat) {
    FocusLost();
    FocusGained();
    EXPECT_TRUE(Scheduled().empty());
    EXPECT_FALSE(NotificationHelper::AuthorizationFinished());
    GrantStep();
    EXPECT_EQ(LocalNotifications::PermissionRequestCount(), 1);
    EXPECT_TRUE(LocalNotifications::HasPermission(NotificationHelper::Permission));
    // The permission outlives the restart while the request count starts again, so 0 below means
    // that a held permission is not asked for a second time.
    Restart();
    GrantStep();
    EXPECT_EQ(LocalNotifications::PermissionRequestCount(), 0);
}

// Two weeks of reminders at 20:00 local on their own days; today's only
// when it is two hours off or more.
TEST_F(NotificationTest, MinimisingSchedulesTwoWeeksOfEveningRemindersAndRestoringCancelsThem) {
    struct Case {
        int64_t secondsIntoTuesday;  // local, the zone one hour ahead
        size_t count;
        int64_t firstDelay;
        const char* firstLocal;
    };
    // At 17:59 the 20:00 reminder is 7260 s away, so today's is kept and there are 14. At 18:00:01
    // it is 7199 s away, under two hours, so the first is tomorrow's at 7199 + 86400 s. At 23:00
    // tomorrow's is 21 hours off.
    for (const Case c :
         {Case{17 * 3600 + 59 * 60, 14, 2 * 3600 + 60, "24 20:00"},
          Case{18 * 3600 + 1, 13, 2 * 3600 - 1 + 86400, "25 20:00"}, Case{23 * 3600, 13, 21 * 3600, "25 20:00"}}) {
        SCOPED_TRACE(c.firstLocal);
        Restart();
        // The case gives local seconds, so the hour of zone offset is taken off to get UTC. The
        // set-up calls are repeated after the restart, with the clock already in place.
        engine::Clock::UseManual(kTuesday + c.secondsIntoTuesday - 3600, kCentralEurope);
        FocusHelper::Init();
        NotificationScheduler::Setup();
        DailyReminderHelper::Init();
        GrantStep();
        FocusLost();
        const auto scheduled = Scheduled();
        ASSERT_EQ(scheduled.size(), c.count);
        const int64_t now = engine::Clock::UtcNowMilliseconds() / 1000;
        EXPECT_EQ(scheduled[0].Content.FireTimeUtcSeconds - now, c.firstDelay);
        EXPECT_EQ(Local(scheduled[0].Content.FireTimeUtcSeconds), c.firstLocal);
        // Every day at 20:00 local, also after the clocks went forward on the 29th.
        for (size_t i = 0; i < scheduled.size(); ++i) {
            EXPECT_EQ(scheduled[i].Id, static_cast<int>(i) + 1);
            // Until the change 20:00 local is 19:00 UTC, afterwards 18:00 UTC. Adding a fixed
            // 86400 s per day would read 21:00 from the 29th on.
            EXPECT_EQ(Local(scheduled[i].Content.FireTimeUtcSeconds).substr(3), "20:00") << i;
            if (i > 0) {
                EXPECT_EQ(std::stoi(Local(scheduled[i].Content.FireTimeUtcSeconds).substr(0, 2)),
                          std::stoi(Local(scheduled[i - 1].Content.FireTimeUtcSeconds).substr(0, 2)) + 1);
            }
            EXPECT_EQ(scheduled[i].ChannelId, NotificationHelper::ChannelId);
            EXPECT_EQ(scheduled[i].Content.Title, std::optional<std::string>("Quorlin!"));
            EXPECT_TRUE(scheduled[i].Content.ShouldAutoCancel);
        }
        FocusGained();
        EXPECT_TRUE(Scheduled().empty());
    }
    const auto channel = LocalNotifications::Channel(NotificationHelper::ChannelId);
    ASSERT_TRUE(channel);
    EXPECT_EQ(channel->Name, "Quorlin");
    EXPECT_EQ(channel->Importance, 3);
    EXPECT_FALSE(channel->EnableVibration);
}

// The texts follow the played days; a live-ops contributor replaces one
// day's reminder by its own notifications at the same time; ids count from
// 1 again at every loss of focus.
TEST_F(NotificationTest, TextsFollowThePlayedDaysAndAContributorReplacesItsDay) {
    engine::Clock::UseManual(kTuesday + 8 * 3600);
    // Installed five days ago, so today uses text 5, tomorrow 6, and the day after wraps round to
    // 0. Day 3 goes to the contributor and day 4 continues with text 2.
    PersistenceManager::Set(DateTimeUtils::PersistedTypes::InstallDay, DateTimeUtils::GetDayLocal() - 5);
    auto contributor = DailyReminderHelper::OnDailyNotificationTriggered().Subscribe(
        [](std::vector<NotificationContent>& slot, int day, int hour) {
            EXPECT_EQ(hour, 20);
            // Leaving the slot empty keeps that day's own reminder.
            if (day != 3) return;
            slot.push_back({"Offer", "Half price today", 0, 5, 0, 0});
            slot.push_back({"", "Last chance", 0, 0, 0, 0});
        });
    GrantStep();
    for (int pass = 0; pass < 2; ++pass) {
        FocusLost();
        const auto scheduled = Scheduled();
        // Fourteen days, less the replaced reminder, plus the two contributed ones: 14 - 1 + 2 =
        // 15.
        ASSERT_EQ(scheduled.size(), 15u);
        EXPECT_EQ(scheduled[0].Content.Text, DailyReminderData::NotificationData[5].second);
        EXPECT_EQ(scheduled[1].Content.Text, DailyReminderData::NotificationData[6].second);
        EXPECT_EQ(scheduled[2].Content.Text, DailyReminderData::NotificationData[0].second);
        EXPECT_EQ(scheduled[3].Content.Title, std::optional<std::string>("Offer"));
        // The contributed empty title arrives as no title at all, not as an empty string.
        EXPECT_EQ(scheduled[4].Content.Title, std::nullopt);
        EXPECT_EQ(scheduled[3].Content.FireTimeUtcSeconds, kTuesday + 3 * 86400 + 20 * 3600);
        EXPECT_EQ(scheduled[4].Content.FireTimeUtcSeconds, scheduled[3].Content.FireTimeUtcSeconds);
        EXPECT_EQ(scheduled[5].Content.Text, DailyReminderData::NotificationData[2].second);
        // On the second pass this would be 30 if the ids ran on from the first.
        EXPECT_EQ(scheduled.back().Id, 15);
        FocusGained();
    }
}

}  // namespace
}  // namespace quorlin
