/*
 * Drives the analytics core and its manager through recording platforms and checks what reaches
 * them. The fixture builds the core, then adds two recorders of different concrete types, so that
 * fan-out can be compared side by side. AnalyticsManager adds the user id and the gathered common
 * parameters, while a direct Analytics call leaves both out. Starting the core sets the user id,
 * starts the attribution SDK and then sends the account link. Tests advance frames by hand,
 * because callbacks and updates arrive with them.
 */
#include <gtest/gtest.h>

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "game/Modules/Analytics/Analytics.h"
#include "game/Modules/Analytics/AnalyticsManager.h"
#include "game/Modules/Utility/Backend/NuboIdHelper.h"
#include "game/Modules/Utility/Initializer/Initializer.h"
#include "sdk/Attribution/AttributionSdk.h"
#include "tests/support/AppFixture.h"
#include "tests/support/RecordingAnalyticsPlatform.h"

namespace quorlin {
namespace {
using test::AddRecordingPlatform;
using test::RecordingAnalyticsPlatform;

// Adds nothing but a type of its own: the core keeps one destination per concrete type, so a
// second plain recorder would not count.
class SecondPlatform : public RecordingAnalyticsPlatform {};

// Returns the keys in iteration order, so comparing with a list checks the order too.
std::vector<std::string> Keys(const ParameterDictionary& map) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : map) keys.push_back(key);
    return keys;
}

enum class Sample { First = 0, Second = 7 };

// Each row pairs a value with the kind its constructor must choose and the text it must print. A
// short becomes Int, size_t becomes Long, and a whole double prints without a fraction. The JSON
// row puts b before a to show that insertion order is kept, not sorted.
TEST(ParamValueTest, KeepsTheTypeAndGivesTheSystemsText) {
    struct Case {
        ParamValue value;
        ParamValue::Kind kind;
        const char* text;
    };
    const Case cases[] = {
        {ParamValue(42), ParamValue::Kind::Int, "42"},
        {ParamValue(int64_t{1} << 40), ParamValue::Kind::Long, "1099511627776"},
        {ParamValue(size_t{3}), ParamValue::Kind::Long, "3"},
        {ParamValue(static_cast<short>(-2)), ParamValue::Kind::Int, "-2"},
        {ParamValue(0.5f), ParamValue::Kind::Float, "0.5"},
        {ParamValue(0.1f), ParamValue::Kind::Float, "0.1"},
        {ParamValue(1.0), ParamValue::Kind::Double, "1"},
        {ParamValue(1e20), ParamValue::Kind::Double, "1E+20"},
        {ParamValue(true), ParamValue::Kind::Bool, "True"},
        {ParamValue(false), ParamValue::Kind::Bool, "False"},
        {ParamValue("level"), ParamValue::Kind::String, "level"},
        {ParamValue(TimeSpan(0, 1, 2, 3)), ParamValue::Kind::TimeSpan, "01:02:03"},
        {ParamValue::Enum(Sample::Second, "Second"), ParamValue::Kind::Enum, "Second"},
        {ParamValue(), ParamValue::Kind::Null, ""},
        {ParamValue::Json(nlohmann::ordered_json{{"b", 1}, {"a", true}}), ParamValue::Kind::Json,
         "{\"b\":1,\"a\":true}"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value.GetKind(), c.kind) << c.text;
        EXPECT_EQ(c.value.ToString(), c.text);
    }
    // The enum prints its name but still carries its number, 7, which is not its position in the
    // declaration.
    int64_t enumValue = 0;
    EXPECT_TRUE(ParamValue::Enum(Sample::Second, "Second").TryGetInteger(enumValue));
    EXPECT_EQ(enumValue, 7);
}

// From b, a, setting c appends it, while setting b again keeps its place, which gives b, a, c.
// TryAdd on the present key a returns false and leaves the 2.
TEST(ParameterDictionaryTest, KeepsInsertionOrderAndReplacesInPlace) {
    ParameterDictionary map{{"b", 1}, {"a", 2}};
    map.Set("c", 3);
    map.Set("b", "replaced");
    EXPECT_FALSE(map.TryAdd("a", 9));
    EXPECT_EQ(Keys(map), (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_EQ(map.TryGet("b")->ToString(), "replaced");
    EXPECT_EQ(*map.TryGet("a")->TryGet<int>(), 2);
}

class AnalyticsTest : public test::AppFixture {
protected:
    // The core is set up before the recorders are added to it. No frame runs after that, so update
    // counts start from zero in the test.
    void SetUp() override {
        AppFixture::SetUp();
        Analytics::InitInternal();
        first = AddRecordingPlatform();
        second = AddRecordingPlatform<SecondPlatform>();
    }
    std::shared_ptr<RecordingAnalyticsPlatform> first;
    std::shared_ptr<SecondPlatform> second;
};

// The user id goes in first, the parameters are copied into the custom set, and then the
// contributors run. So both maps begin with user_id, but inventory_counts stays out of the custom
// set. The returned handles are held during the send, since resetting one ends its contribution.
TEST_F(AnalyticsTest, EventWithoutMapsGetsUserIdAndCommonParameters) {
    auto p =
        AnalyticsManager::GatherAnyEventParameters([](ParameterDictionary& m) { m.Set("inventory_counts", "1,2"); });
    auto c = AnalyticsManager::GatherAnyEventCustomParameters([](ParameterDictionary& m) { m.Set("ab_status", "on"); });
    AnalyticsManager::SendEvent("session_start");
    for (const RecordingAnalyticsPlatform* platform :
         {first.get(), static_cast<RecordingAnalyticsPlatform*>(second.get())}) {
        ASSERT_EQ(platform->events.size(), 1u);
        const auto& e = platform->events[0];
        EXPECT_EQ(e.name, "session_start");
        EXPECT_EQ(Keys(e.parameters), (std::vector<std::string>{"user_id", "inventory_counts"}));
        EXPECT_EQ(Keys(e.customParameters), (std::vector<std::string>{"user_id", "ab_status"}));
        EXPECT_EQ(e.parameters.TryGet("user_id")->ToString(), NuboIdHelper::GetID());
    }
    EXPECT_TRUE(Logs().Contains("[analytics] Event logged: session_start"));
}

TEST_F(AnalyticsTest, CallerValuesWin) {
    // The copy into the custom set fills gaps only: k is present and stays "custom", while user_id
    // is missing and is appended with the caller's "mine".
    AnalyticsManager::SendEvent("e", {{"user_id", "mine"}, {"k", 1}}, {{"k", "custom"}});
    const auto& e = first->events.at(0);
    EXPECT_EQ(e.parameters.TryGet("user_id")->ToString(), "mine");
    EXPECT_EQ(*e.parameters.TryGet("k")->TryGet<int>(), 1);
    EXPECT_EQ(e.customParameters.TryGet("k")->ToString(), "custom");
    EXPECT_EQ(e.customParameters.TryGet("user_id")->ToString(), "mine");
    EXPECT_EQ(Keys(e.customParameters), (std::vector<std::string>{"k", "user_id"}));
}

// The contributor decides whether a caller's value survives: TryAdd yields to a present key, Set
// overwrites it. With both keys passed as "caller", segment_data stays "caller" and
// inventory_counts becomes "common".
TEST_F(AnalyticsTest, CommonParametersKeepOrReplaceWhatTheCallerPassed) {
    // Contributors that keep a present key and contributors that replace it.
    auto keep =
        AnalyticsManager::GatherAnyEventParameters([](ParameterDictionary& m) { m.TryAdd("segment_data", "common"); });
    auto replace =
        AnalyticsManager::GatherAnyEventParameters([](ParameterDictionary& m) { m.Set("inventory_counts", "common"); });
    struct Case {
        ParameterDictionary passed;
        const char* segment;
        const char* counts;
    };
    const Case cases[] = {
        {{}, "common", "common"},
        {{{"segment_data", "caller"}}, "caller", "common"},
        {{{"inventory_counts", "caller"}}, "common", "common"},
        {{{"segment_data", "caller"}, {"inventory_counts", "caller"}}, "caller", "common"},
    };
    for (const Case& c : cases) {
        // Emptying the record makes index 0 the event of this row; otherwise later rows would read
        // the first row's event.
        first->events.clear();
        AnalyticsManager::SendEvent("e", c.passed);
        const auto& e = first->events.at(0);
        EXPECT_EQ(e.parameters.TryGet("segment_data")->ToString(), c.segment);
        EXPECT_EQ(e.parameters.TryGet("inventory_counts")->ToString(), c.counts);
        // The common parameters are gathered after the copy into the custom set.
        EXPECT_EQ(e.customParameters.ContainsKey("inventory_counts"), c.passed.ContainsKey("inventory_counts"));
    }
    // Unsubscribed contributors add nothing.
    keep.Reset();
    replace.Reset();
    first->events.clear();
    AnalyticsManager::SendEvent("e");
    EXPECT_EQ(Keys(first->events.at(0).parameters), (std::vector<std::string>{"user_id"}));
}

// The throwing contributor and the throwing destination are both registered ahead of the working
// ones, so a loop that gave up at the first exception would lose "after" and the second recorder's
// event.
TEST_F(AnalyticsTest, FailingDestinationOrContributorDoesNotStopTheOthers) {
    auto broken =
        AnalyticsManager::GatherAnyEventParameters([](ParameterDictionary&) { throw std::runtime_error("gather"); });
    auto fine = AnalyticsManager::GatherAnyEventParameters([](ParameterDictionary& m) { m.Set("after", 1); });
    first->throwOnSend = true;
    EXPECT_NO_THROW(AnalyticsManager::SendEvent("level_success"));
    ASSERT_EQ(second->events.size(), 1u);
    EXPECT_TRUE(second->events[0].parameters.ContainsKey("after"));
    EXPECT_TRUE(Logs().Contains("destination broke on level_success", engine::LogLevel::Error));
    EXPECT_TRUE(Logs().Contains("gather", engine::LogLevel::Error));
}

// The added recorder has the same concrete type as the first, so the count stays at 2. It does not
// tell which of the two instances is kept.
TEST_F(AnalyticsTest, OneDestinationPerConcreteType) {
    AddRecordingPlatform();
    EXPECT_EQ(Analytics::Platforms().size(), 2u);
}

// Leaving the custom map out differs from passing an empty one: the first call hands over one map
// in both roles, the second a separate map.
TEST_F(AnalyticsTest, DirectSendWithoutCustomMapGivesTheSameMapTwice) {
    Analytics::SendEvent("force_update", {{"a", 1}});
    const auto& e = first->events.at(0);
    EXPECT_TRUE(e.sameMap);
    EXPECT_EQ(Keys(e.parameters), (std::vector<std::string>{"a"})) << "no user id or common parameters";
    Analytics::SendEvent("other", {{"a", 1}}, {});
    EXPECT_FALSE(first->events.at(1).sameMap);
}

// Two frames of 0.25 seconds give two updates. 0.25 has an exact binary form, so comparing the
// floats for equality works.
TEST_F(AnalyticsTest, FanOutOfUserIdExceptionsUpdatesAndDeletion) {
    Analytics::SetUserId("u1");
    Analytics::OnExceptionCaught(std::runtime_error("boom"));
    Analytics::DeleteAnalyticsData();
    TickFrames(2, 0.25);
    for (const RecordingAnalyticsPlatform* platform :
         {first.get(), static_cast<RecordingAnalyticsPlatform*>(second.get())}) {
        EXPECT_EQ(platform->userIds, (std::vector<std::string>{"u1"}));
        EXPECT_EQ(platform->exceptions, (std::vector<std::string>{"boom"}));
        EXPECT_EQ(platform->deletes, 1);
        EXPECT_EQ(platform->updates, (std::vector<float>{0.25f, 0.25f}));
    }
}

// Completion is reported inside Initialize, with no frame in between, so the counter is 1 right
// after the call.
TEST_F(AnalyticsTest, CoreStartSetsUserIdStartsAttributionAndLinksTheAccount) {
    int completed = 0;
    Analytics::Initialize([&](InitializableType type) {
        EXPECT_EQ(type, InitializableType::AnalyticsCore);
        ++completed;
    });
    EXPECT_EQ(completed, 1);
    const std::string id = NuboIdHelper::GetID();
    EXPECT_EQ(first->userIds, (std::vector<std::string>{id}));
    EXPECT_TRUE(sdk::AttributionSdk::IsStarted());
    EXPECT_TRUE(sdk::AttributionSdk::IsAdRevenueStarted());
    EXPECT_FALSE(sdk::AttributionSdk::IsDebug());
    EXPECT_EQ(sdk::AttributionSdk::CustomerUserId(), id);
    // Last gives null when no such event was recorded; the ASSERT leaves the test before the
    // pointer is used.
    const auto* link = first->Last("account_link");
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(Keys(link->parameters), (std::vector<std::string>{"user_id", "appsflyer_id", "country_code"}));
    EXPECT_EQ(link->parameters.TryGet("appsflyer_id")->ToString(), sdk::AttributionSdk::GetAppsFlyerId());
    // Only the first start does the work; every start completes.
    Analytics::Initialize([&](InitializableType) { ++completed; });
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(first->Named("account_link").size(), 1u);
}

// The first half checks that a repeated hook keeps a single instance. The second goes through the
// start-up graph instead of calling Initialize, and gets two frames to complete the item.
TEST_F(AnalyticsTest, CoreIsAKeptObjectAndAStartUpItem) {
    ASSERT_NE(engine::GameObject::Find("AnalyticsGO"), nullptr);
    EXPECT_EQ(&Analytics::Instance(), engine::GameObject::Find("AnalyticsGO")->GetComponent<Analytics>());
    Analytics::InitInternal();
    EXPECT_EQ(engine::GameObject::FindObjectsOfType<Analytics>().size(), 1u)
        << "a second hook call makes no second core";
    bool done = false;
    Initializer::Initialize([&] { done = true; });
    TickFrames(2);
    EXPECT_TRUE(Initializer::IsInitCompleted(InitializableType::AnalyticsCore));
    EXPECT_TRUE(sdk::AttributionSdk::IsStarted());
}

// The user id is set before the failing SDK start and so is present; the account link comes after
// it and so is missing. Completion is still reported, or the caller would wait for good.
TEST_F(AnalyticsTest, FailingAttributionStartStillCompletesWithTheUserId) {
    sdk::AttributionSdk::FailNextStart("no network stack");
    bool completed = false;
    Analytics::Initialize([&](InitializableType) { completed = true; });
    EXPECT_TRUE(completed);
    EXPECT_TRUE(Logs().Contains("Error while initalizing Analytics Core no network stack", engine::LogLevel::Error));
    EXPECT_EQ(first->userIds, (std::vector<std::string>{NuboIdHelper::GetID()}));
    EXPECT_EQ(first->Last("account_link"), nullptr) << "the steps after the failing one are skipped";
}

// The conversion event is absent until a frame has run. The JSON travels as unparsed text in the
// custom parameters, so the normal set holds just user_id.
TEST_F(AnalyticsTest, ConversionCallbacksArriveOnTheMainThread) {
    Analytics::Initialize({});
    sdk::AttributionSdk::FireConversionDataSuccess("{\"af_status\":\"Organic\"}");
    sdk::AttributionSdk::FireConversionDataFail("timeout");
    EXPECT_EQ(first->Last("on_conversion_callback"), nullptr);
    TickFrames(1);
    const auto* e = first->Last("on_conversion_callback");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->customParameters.TryGet("conversion_data")->ToString(), "{\"af_status\":\"Organic\"}");
    EXPECT_EQ(Keys(e->parameters), (std::vector<std::string>{"user_id"}));
    const auto& log = sdk::AttributionSdk::LogLines();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].first, "onConversionDataSuccess");
    EXPECT_EQ(log[1], (std::pair<std::string, std::string>{"onConversionDataFail", "timeout"}));
}

// The rows are successive starts of one installation and depend on their order, because stored
// preferences outlive Restart. The first day 1 sends d1 and the repeated one nothing; day 60 is
// the last to send, which leaves 60 stored.
TEST_F(AnalyticsTest, InstallDayRetentionEvents) {
    const int64_t install = kStartUtc;
    struct Case {
        int day;
        const char* sent;  // nullptr: nothing
    };
    const Case cases[] = {{0, nullptr},
                          {1, "mmp_user_retained_d1"},
                          {1, nullptr},
                          {3, "mmp_user_retained_d3"},
                          {60, "mmp_user_retained_d60"},
                          {61, nullptr},
                          {75, nullptr}};
    for (const Case& c : cases) {
        Restart();
        // Row 0 stores install + 3600, and later rows add the same 3600, so the age is a whole
        // number of days: for day 3, 3 * 86400 = 259200 seconds.
        engine::Clock::SetManualUtc(install + int64_t{c.day} * 86400 + 3600);
        Analytics::InitInternal();
        auto platform = AddRecordingPlatform();
        TickFrames(3);
        const auto& sent = sdk::AttributionSdk::SentEvents();
        if (c.sent) {
            ASSERT_EQ(sent.size(), 1u) << "day " << c.day;
            EXPECT_EQ(sent[0].name, c.sent);
            EXPECT_TRUE(sent[0].values.empty());
        } else {
            EXPECT_TRUE(sent.empty()) << "day " << c.day;
        }
        EXPECT_TRUE(platform->events.empty()) << "retention goes to the attribution SDK only";
    }
    EXPECT_EQ(engine::PlayerPrefs::GetInt("nubo_install_ts"), install + 3600) << "written on the first start";
    EXPECT_EQ(engine::PlayerPrefs::GetInt("nubo_last_cluster_date"), 60);
}

// The stored 1000 seconds are shifted by the local offset and turned into milliseconds: (1000 +
// 7200) * 1000 = 8200000. With an offset of 0, local time and UTC could not be told apart.
TEST_F(AnalyticsTest, InstallDateIsTheStoredInstantInLocalTime) {
    engine::Clock::UseManual(kStartUtc, 7200);
    engine::PlayerPrefs::SetInt("nubo_install_ts", 1000);
    EXPECT_EQ(Analytics::GetInstallDate().time_since_epoch().count(), (1000 + 7200) * 1000);
}

}  // namespace
}  // namespace quorlin
