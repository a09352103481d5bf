/*
 * Drives the playtime counter with simulated time and checks which milestones reach the analytics
 * recorder and the attribution SDK. Its state is kept in two persisted values, the total in
 * seconds and the thresholds already sent, so tests seed these before Start and read them after
 * ticking. Start comes before the first Tick because it sets up the recorder and the counter.
 */
#include <gtest/gtest.h>

#include "engine/Application.h"
#include "game/Modules/Analytics/PlaytimeCounter.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"
#include "sdk/Attribution/AttributionSdk.h"
#include "tests/support/AppFixture.h"
#include "tests/support/RecordingAnalyticsPlatform.h"

namespace quorlin {
namespace {
using Keys = PlaytimeCounter::PersistedTypes;

class PlaytimeCounterTest : public test::AppFixture {
protected:
    void Start() {
        Analytics::InitInternal();
        recorder = test::AddRecordingPlatform();
        PlaytimeCounter().Initialize([](InitializableType) {});
    }
    std::vector<std::string> Milestones() const {
        std::vector<std::string> names;
        for (const auto& e : recorder->events) names.push_back(e.name);
        return names;
    }
    std::vector<std::string> AttributionMilestones() const {
        std::vector<std::string> names;
        for (const auto& e : sdk::AttributionSdk::SentEvents()) names.push_back(e.name);
        return names;
    }
    std::shared_ptr<test::RecordingAnalyticsPlatform> recorder;
};

TEST_F(PlaytimeCounterTest, EachMilestoneIsReportedOnceOverAllRuns) {
    PersistenceManager::Set(Keys::CumulativePlaytimeInSeconds, 590);
    Start();
    // 590 + 9.5 = 599.5 s is still short of the 600 s for pt10; the next 0.6 s crosses it.
    Tick(9.5);
    EXPECT_TRUE(Milestones().empty());
    Tick(0.6);
    EXPECT_EQ(Milestones(), std::vector<std::string>{"pt10"});
    EXPECT_EQ(AttributionMilestones(), std::vector<std::string>{"pt10"});
    EXPECT_EQ(PersistenceManager::Get(Keys::SendPlaytimeEvents), "[600]");
    Restart();
    Start();
    Tick(5);
    // The stored [600] outlives the restart, so a total already past that threshold does not send
    // pt10 again.
    EXPECT_TRUE(Milestones().empty());
    EXPECT_EQ(PersistenceManager::Get(Keys::CumulativePlaytimeInSeconds), 605);
}

TEST_F(PlaytimeCounterTest, ARestoredTotalSendsTheMissingMilestonesInOneTickInOrder) {
    PersistenceManager::Set(Keys::CumulativePlaytimeInSeconds, 1850);
    PersistenceManager::Set(Keys::SendPlaytimeEvents, "[1200]");
    Start();
    // 1850 s is past 600, 1200 and 1800; 1200 is marked as sent, which leaves pt10 and pt30.
    Tick(1.01);
    EXPECT_EQ(Milestones(), (std::vector<std::string>{"pt10", "pt30"}));
}

TEST_F(PlaytimeCounterTest, TimeDoesNotCountWhilePaused) {
    Start();
    Tick(2.01);
    engine::Application::SetPaused(true);
    Tick(30);
    engine::Application::SetPaused(false);
    // The 30 paused seconds are left out, and the total is kept in whole seconds, so 2.01 reads as
    // 2.
    EXPECT_EQ(PersistenceManager::Get(Keys::CumulativePlaytimeInSeconds), 2);
}

}  // namespace
}  // namespace quorlin
