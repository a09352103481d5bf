/*
 * Checks how events are turned into service parameters, queued, kept on disk and sent in batches.
 * Queue hands events to the platform, and Run advances frames and calls Update, which drives the
 * sending. Initialize loads the pending file; sending needs a ready service, while completion is
 * reported even when the service is unavailable. Comparing pending and logged names in order
 * reveals both lost and misplaced events. Restart followed by Make stands for a new run on the
 * same files.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "game/Modules/Analytics/Analytics.h"
#include "game/Modules/Analytics/FirebaseAnalyticsPlatform.h"
#include "sdk/Analytics/AnalyticsService.h"
#include "sdk/CrashReporter/CrashReporter.h"
#include "tests/support/AppFixture.h"

namespace quorlin {
namespace {
using sdk::AnalyticsParameter;
using sdk::AnalyticsService;
using Pending = FirebaseAnalyticsPlatform::PendingEvent;

enum class Tier { Gold = 2 };

// Int and float become text although they are numbers: 5 turns into "5" and 0.25f into "0.25",
// unlike the 64-bit integer and the double. A missing value is sent as empty text, so its key is
// not lost.
TEST(FirebaseAnalyticsTypingTest, OnlyLongsAndDoublesKeepTheirTypeEverythingElseIsText) {
    const ParameterDictionary parameters{
        {"long", int64_t{1} << 40},
        {"int", 5},
        {"double", 2.5},
        {"float", 0.25f},
        {"bool", true},
        {"enum", ParamValue::Enum(Tier::Gold, "Gold")},
        {"span", TimeSpan(0, 0, 1, 5)},
        {"text", "a"},
        {"missing", ParamValue()},
    };
    const std::vector<AnalyticsParameter> expected{
        {"long", int64_t{1} << 40},        {"int", std::string("5")},     {"double", 2.5},
        {"float", std::string("0.25")},    {"bool", std::string("True")}, {"enum", std::string("Gold")},
        {"span", std::string("00:01:05")}, {"text", std::string("a")},    {"missing", std::string()},
    };
    EXPECT_EQ(FirebaseAnalyticsPlatform::ConvertParameters(parameters), expected);
    EXPECT_TRUE(FirebaseAnalyticsPlatform::ConvertParameters({}).empty());
}

class FirebaseAnalyticsTest : public test::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        Make();
    }
    // The platform is not registered with the core but driven by hand. It is left uninitialised,
    // so a test can queue events before the file is read.
    void Make() {
        Analytics::InitInternal();
        platform = std::make_shared<FirebaseAnalyticsPlatform>();
        completed.reset();
    }
    void Initialize() {
        platform->Initialize([this](InitializableType t) { completed = t; });
    }
    // Numbers the names from 0, so Queue("e", 3) adds e0, e1 and e2. The custom map is filled to
    // show that it does not reach the service.
    void Queue(const std::string& name, int n = 1) {
        for (int i = 0; i < n; ++i) platform->SendEvent(name + std::to_string(i), {{"i", i}}, {{"ignored", 1}});
    }
    // Ticks frames, driving the platform as the core does every frame.
    void Run(double seconds) {
        // Adding 0.5 before the cast rounds to the nearest frame, so 0.15 seconds give 9 frames. A
        // plain cast could lose one when the product falls just below a whole number.
        const int frames = static_cast<int>(seconds * 60 + 0.5);
        for (int i = 0; i < frames; ++i) {
            TickFrames(1);
            platform->Update(1.0f / 60);
        }
    }
    size_t Logged() const { return AnalyticsService::LoggedEvents().size(); }
    std::vector<std::string> LoggedNames() const {
        std::vector<std::string> names;
        for (const auto& e : AnalyticsService::LoggedEvents()) names.push_back(e.Name);
        return names;
    }
    std::vector<std::string> PendingNames() const {
        std::vector<std::string> names;
        for (const auto& e : platform->PendingEvents()) names.push_back(e.Name);
        return names;
    }

    std::shared_ptr<FirebaseAnalyticsPlatform> platform;
    std::optional<InitializableType> completed;
};

// A level end's burst and more: at most 100 per attempt, attempts 5 s of
// real time apart, in the order the events came.
TEST_F(FirebaseAnalyticsTest, A250EventBurstGoesOutAsHundredHundredAndFiftyFiveSecondsApart) {
    Initialize();
    Run(0.1);
    ASSERT_TRUE(platform->IsReady());
    EXPECT_EQ(completed, InitializableType::Firebase);
    Queue("e", 250);
    // The moment of the first attempt is not assumed: the loop looks for it in steps of 3 frames
    // and gives up after about 6 seconds. From there 4.9 seconds bring nothing, and 0.15 more,
    // 5.05 in all, bring the second hundred.
    double waited = 0;
    while (Logged() == 0 && waited < 6) Run(0.05), waited += 0.05;
    EXPECT_EQ(Logged(), 100u);
    Run(4.9);
    EXPECT_EQ(Logged(), 100u);
    Run(0.15);
    EXPECT_EQ(Logged(), 200u);
    Run(5.05);
    EXPECT_EQ(Logged(), 250u);
    EXPECT_TRUE(platform->PendingEvents().empty());
    const auto logged = AnalyticsService::LoggedEvents();
    EXPECT_EQ(logged.front().Name, "e0");
    EXPECT_EQ(logged.back().Name, "e249");
    EXPECT_EQ(logged[7].Parameters, (std::vector<AnalyticsParameter>{{"i", std::string("7")}}));
}

// 1 + 3.9 = 4.9 seconds after the batch "late" is still waiting, and 0.2 more passes five.
// Queueing neither triggers an attempt nor restarts the interval.
TEST_F(FirebaseAnalyticsTest, AnEventQueuedOneSecondAfterABatchWaitsForTheNextAttempt) {
    Initialize();
    Run(0.1);
    Queue("first");
    double waited = 0;
    while (Logged() == 0 && waited < 6) Run(1.0 / 60), waited += 1.0 / 60;
    ASSERT_EQ(Logged(), 1u);
    Run(1);
    Queue("late");
    Run(3.9);
    EXPECT_EQ(Logged(), 1u);
    Run(0.2);
    EXPECT_EQ(Logged(), 2u);
}

// The file holds what waited when the last run ended: it goes ahead of what
// this run queued before the platform started; the list is on disk again at
// the end of the frame in which it changed, so a kill loses nothing queued
// in an earlier frame.
TEST_F(FirebaseAnalyticsTest, TheLastRunsEventsGoFirstAndAKillLosesNoEventOfAnEarlierFrame) {
    AnalyticsService::SetDependencyStatus(sdk::DependencyStatus::UnavailableOther);
    Initialize();
    Queue("old", 2);
    Run(0.1);
    // Killed: nothing saved on the way out.
    platform.reset();
    Restart();
    Make();
    Queue("new");
    // The saved events are not visible yet, because the file is read by Initialize, not by the
    // constructor.
    EXPECT_EQ(PendingNames(), (std::vector<std::string>{"new0"}));
    Initialize();
    EXPECT_EQ(PendingNames(), (std::vector<std::string>{"old0", "old1", "new0"}));
    Run(0.1);
    platform.reset();
    Restart();
    Make();
    AnalyticsService::SetDependencyStatus(sdk::DependencyStatus::Available);
    Initialize();
    Run(5.2);
    EXPECT_EQ(LoggedNames(), (std::vector<std::string>{"old0", "old1", "new0"}));
    // Gives the emptied list time to reach the disk; from the old file the last run would load
    // events already sent.
    Run(0.1);
    platform.reset();
    Restart();
    Make();
    Initialize();
    EXPECT_TRUE(platform->PendingEvents().empty());
}

TEST_F(FirebaseAnalyticsTest, WithoutAPendingFileTheStartWarnsAndKeepsWhatWasQueued) {
    Queue("early");
    Initialize();
    EXPECT_TRUE(Logs().Contains("[analytics] LoadEventList: ", engine::LogLevel::Warning));
    EXPECT_EQ(PendingNames(), (std::vector<std::string>{"early0"}));
    // The temporary stream closes at the end of the statement, so the text is on file before the
    // new platform reads it.
    std::ofstream(FirebaseAnalyticsPlatform::PendingFilePath()) << "not json";
    platform.reset();
    Make();
    Queue("again");
    Initialize();
    EXPECT_TRUE(Logs().Contains("the file is not JSON", engine::LogLevel::Warning));
    EXPECT_EQ(PendingNames(), (std::vector<std::string>{"again0"}));
}

// A batch that fails on the way is not lost: what was not handed over goes
// back to the head, and the next attempt comes as usual.
TEST_F(FirebaseAnalyticsTest, ABatchThatFailsReturnsToTheHeadAndIsSentByTheNextAttempt) {
    Initialize();
    Run(0.1);
    Queue("e", 3);
    // The fault hits the first event of the batch, so none is logged and all three return in their
    // old order. It is armed once, so the next attempt goes through.
    AnalyticsService::FailNextLogEvent("service refused");
    Run(5.2);
    EXPECT_EQ(Logged(), 0u);
    EXPECT_EQ(PendingNames(), (std::vector<std::string>{"e0", "e1", "e2"}));
    EXPECT_TRUE(Logs().Contains("service refused", engine::LogLevel::Error));
    Run(5.1);
    EXPECT_EQ(LoggedNames(), (std::vector<std::string>{"e0", "e1", "e2"}));
}

TEST_F(FirebaseAnalyticsTest, AServiceThatNeverBecomesReadyKeepsEveryEventAndStillCompletes) {
    AnalyticsService::SetDependencyStatus(sdk::DependencyStatus::UnavailableMissing);
    Initialize();
    Queue("e", 3);
    // Twelve seconds span more than two attempt intervals, so the events stay because the service
    // is unavailable, not because no attempt was due.
    Run(12);
    EXPECT_EQ(completed, InitializableType::Firebase);
    EXPECT_FALSE(platform->IsReady());
    EXPECT_EQ(platform->PendingEvents().size(), 3u);
    EXPECT_EQ(Logged(), 0u);
    EXPECT_TRUE(Logs().Contains("UnavailableMissing", engine::LogLevel::Error));
    EXPECT_EQ(AnalyticsService::UserProperty("environment"), "prod");
}

TEST_F(FirebaseAnalyticsTest, TheUserIdSetBeforeTheServiceIsReadyReachesItWhenItIs) {
    // Holding the check delays completion too. The platform keeps the id meanwhile and hands it to
    // both the service and the crash reporter once the check ends.
    AnalyticsService::HoldDependencyCheck(true);
    Initialize();
    platform->SetUserId("player-1");
    Run(0.1);
    EXPECT_EQ(AnalyticsService::UserId(), "");
    EXPECT_FALSE(completed);
    AnalyticsService::HoldDependencyCheck(false);
    Run(0.1);
    EXPECT_EQ(completed, InitializableType::Firebase);
    EXPECT_EQ(AnalyticsService::UserId(), "player-1");
    EXPECT_EQ(sdk::CrashReporter::UserId(), "player-1");
    Queue("e");
    Run(5.1);
    ASSERT_EQ(Logged(), 1u);
    EXPECT_EQ(AnalyticsService::LoggedEvents()[0].UserId, "player-1");
    platform->DeletePlatformData();
    EXPECT_FALSE(AnalyticsService::CollectionEnabled());
    EXPECT_EQ(Logged(), 0u);
}

}  // namespace
}  // namespace quorlin
