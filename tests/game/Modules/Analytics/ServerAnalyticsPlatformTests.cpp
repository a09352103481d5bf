#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/Application.h"
#include "game/Modules/Analytics/Analytics.h"
#include "game/Modules/Analytics/ServerAnalyticsPlatform.h"
#include "game/Modules/Utility/Backend/NuboIdHelper.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"
#include "tests/support/BackendFixture.h"

namespace quorlin {
namespace {
using Json = nlohmann::ordered_json;
using SenderState = ServerAnalyticsPlatform::SenderState;

// The platform against the backend stand-in on loopback. Answers come in
// real time while game time stands still: frames of no length are run until
// the awaited state shows, so a back-off is measured in game time alone.
class ServerAnalyticsTest : public test::BackendFixture {
protected:
    void SetUp() override {
        BackendFixture::SetUp();
        Start();
    }
    void Start(int maxRows = ServerAnalyticsPlatform::MaxRows) {
        Analytics::InitInternal();
        platform = std::make_shared<ServerAnalyticsPlatform>(maxRows);
    }
    void Restart() {
        // The old platform is released before the app restarts and a new one is made, so two
        // instances do not work on the same rows. The new one has the default row bound, even
        // after a Start with a smaller one.
        platform.reset();
        AppFixture::Restart();
        Start();
    }

    // Returns false after ten real seconds instead of hanging, so callers assert the result before
    // they look at any state.
    bool Pump(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            // A tick of zero lets the sender handle answers without using up a back-off; the sleep
            // leaves the server time to reply.
            engine::Application::Tick(0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    void Send(const std::string& name, const ParameterDictionary& parameters = {},
              const ParameterDictionary& custom = {}) {
        platform->SendEvent(name, parameters, custom);
    }
    // Parsing into ordered_json keeps the keys in the order in which they were sent, which the
    // payload test compares.
    std::vector<Json> Stored() const {
        std::vector<Json> payloads;
        for (const std::string& p : backend.StoredPayloads()) payloads.push_back(Json::parse(p));
        return payloads;
    }
    // Unlike Stored, this also gives the repeat count of an event. A read error fails the test and
    // yields an empty list, so callers check the size before indexing.
    std::vector<backend::StoredEvent> StoredEvents() const {
        std::string error;
        auto events = backend::ReadStoredEvents(backend.EventsDb(), &error);
        EXPECT_TRUE(events) << error;
        return events.value_or(std::vector<backend::StoredEvent>{});
    }
    int Dropped() const { return PersistenceManager::Get(ServerAnalyticsPlatform::PersistedTypes::DroppedEvents); }

    std::shared_ptr<ServerAnalyticsPlatform> platform;
};

std::vector<std::string> Keys(const Json& object) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : object.items()) keys.push_back(key);
    return keys;
}

// An event id is the run's id, a colon and the event's number in that run; cutting at the colon
// leaves the part shared by the events of one run.
std::string RunOf(const Json& payload) {
    const std::string id = payload["event_id"];
    return id.substr(0, id.find(':'));
}

TEST_F(ServerAnalyticsTest, ThePayloadCarriesItsFieldsInOrderWithTheCustomValuesAsTexts) {
    PersistenceManager::Set(LevelHelper::PersistedTypes::LastStartedMainLevelIndex, 4);
    auto fields = ServerAnalyticsPlatform::AnyEventParameters().Subscribe([](ParameterDictionary& map) {
        map.Set("inventory_parameters", ParamValue::Json(Json{{"coins", 100}}));
        map.Set("event_name", "a contributor may not replace this");
    });
    Send("level_success", {{"main_level_index", 7}, {"attempt_id", "a-1"}, {"attempt_count", 3}, {"score", 1.5}},
         {{"count", 1}, {"flag", true}, {"ratio", 0.25f}});
    Send("second");
    ASSERT_TRUE(Pump([&] { return Stored().size() == 2; }));
    const std::vector<Json> stored = Stored();

    const Json& first = stored[0];
    EXPECT_EQ(Keys(first), (std::vector<std::string>{
                               "event_order", "user_id", "event_name", "event_parameters", "old_event_parameters",
                               "app_id", "app_version", "level_index", "local_date", "platform", "attempt_id",
                               "attempt_number", "device_os_version", "device_model", "device_brand", "build_number",
                               "event_id", "dropped_events", "inventory_parameters"}));
    EXPECT_EQ(first["event_order"], 1);
    EXPECT_EQ(first["user_id"], NuboIdHelper::GetID());
    EXPECT_EQ(first["event_name"], "level_success");
    // Both parameter maps travel as JSON text inside the payload, but custom values are turned
    // into strings first (true becomes "True") while the event's own parameters keep their JSON
    // types.
    EXPECT_EQ(first["event_parameters"], R"({"count":"1","flag":"True","ratio":"0.25"})");
    EXPECT_EQ(first["old_event_parameters"],
              R"({"main_level_index":7,"attempt_id":"a-1","attempt_count":3,"score":1.5})");
    EXPECT_EQ(first["app_id"], "com.nubo.quorlin");
    // The event's own main_level_index of 7 wins over the 4 persisted for the level system, which
    // the second event falls back to.
    EXPECT_EQ(first["level_index"], 7);
    EXPECT_EQ(first["local_date"], kStartUtc);
    EXPECT_EQ(first["platform"], "android");
    EXPECT_EQ(first["attempt_id"], "a-1");
    EXPECT_EQ(first["attempt_number"], 3);
    EXPECT_TRUE(first["device_os_version"].is_string() && first["device_model"].is_string() &&
                first["device_brand"].is_string());
    EXPECT_TRUE(first["build_number"].is_number_integer());
    EXPECT_EQ(first["event_id"], RunOf(first) + ":1");
    EXPECT_EQ(RunOf(first).size(), 36u);
    EXPECT_EQ(first["dropped_events"], 0);
    EXPECT_EQ(first["inventory_parameters"], (Json{{"coins", 100}}));
    EXPECT_TRUE(Logs().Contains("may not replace the payload's own key event_name", engine::LogLevel::Warning));

    // Without level values of its own the event takes the level system's.
    const Json& second = stored[1];
    EXPECT_EQ(second["event_order"], 2);
    EXPECT_EQ(second["event_parameters"], "{}");
    EXPECT_EQ(second["old_event_parameters"], "{}");
    EXPECT_EQ(second["level_index"], 4);
    EXPECT_EQ(second["attempt_id"], LevelHelper::GetAttemptId());
    EXPECT_EQ(second["attempt_number"], LevelHelper::GetLevelAttemptNumber());
    EXPECT_EQ(second["event_id"], RunOf(first) + ":2");
    // The server can have stored an event before the client has handled the answer, so the row
    // count is checked only once the sender is idle.
    ASSERT_TRUE(Pump([&] { return platform->GetSenderState() == SenderState::Idle; }));
    EXPECT_EQ(platform->PendingRowCount(), 0);
}

// Rows outlive the run; the next run numbers its events from 1 again under
// an id of its own, and its first event sends the old rows ahead of it.
TEST_F(ServerAnalyticsTest, RowsOfAnEarlierRunAreSentFirstAndEachRunCountsFromOne) {
    backend.Server().Stop();
    Send("a");
    Send("b");
    // Waiting for the back-off makes sure that a post has failed and both rows are still in the
    // database when the run ends.
    ASSERT_TRUE(Pump([&] { return platform->GetSenderState() == SenderState::BackingOff; }));
    Restart();
    ASSERT_TRUE(backend.Server().Start());
    EXPECT_EQ(platform->PendingRowCount(), 2);
    Send("c");
    ASSERT_TRUE(Pump([&] { return Stored().size() == 3; }));
    const std::vector<Json> stored = Stored();
    EXPECT_EQ(stored[0]["event_name"], "a");
    // The old row b keeps order 2 from its own run, while c starts again at 1 under a different
    // run id.
    EXPECT_EQ(stored[1]["event_order"], 2);
    EXPECT_EQ(stored[2]["event_name"], "c");
    EXPECT_EQ(stored[2]["event_order"], 1);
    EXPECT_EQ(RunOf(stored[0]), RunOf(stored[1]));
    EXPECT_NE(RunOf(stored[0]), RunOf(stored[2]));
}

// While answers are lost, only the oldest row is posted, once per back-off
// step of game time, and always as the same event; one success then sends the
// rest at once, and the event kept before its answer was lost stays single.
TEST_F(ServerAnalyticsTest, FailedPostsBackOffInGameTimeAndRepeatTheOldestRowAsTheSameEvent) {
    // The server keeps the event but its answer does not arrive, so the client must treat the post
    // as failed. The count of 1000 is far more than the posts made here.
    backend.Server().SetLoseAnswers(1000);
    Send("first");
    Send("second");
    Send("third");
    // Send has already started the first post, so the count begins at 1, and a row posted n times
    // shows n - 1 repeats.
    int posts = 1;
    // The delay doubles from 2 to 32 s and is then held at 60 instead of reaching 64; the second
    // 60 shows that it stays there.
    for (const float delay : {2.f, 4.f, 8.f, 16.f, 32.f, 60.f, 60.f}) {
        ASSERT_TRUE(Pump([&] {
            return platform->GetSenderState() == SenderState::BackingOff && platform->CurrentRetryDelay() == delay;
        })) << delay;
        const auto stored = StoredEvents();
        ASSERT_EQ(stored.size(), 1u);
        EXPECT_EQ(stored[0].Repeats, posts - 1);
        // Stops 0.05 s short of the delay and then steps 0.05 s past it, so the post is pinned to
        // that moment: for 2 s, still waiting at 1.95 and posting at 2.05.
        Tick(delay - 0.05);
        EXPECT_EQ(platform->GetSenderState(), SenderState::BackingOff) << delay;
        Tick(0.1);
        EXPECT_EQ(platform->GetSenderState(), SenderState::Posting) << delay;
        ++posts;
    }
    backend.Server().SetLoseAnswers(0);
    ASSERT_TRUE(Pump([&] { return platform->GetSenderState() == SenderState::Idle; }));
    const auto stored = StoredEvents();
    ASSERT_EQ(stored.size(), 3u);
    // Seven delays make eight posts of the first row, the last one answered: one stored event with
    // seven repeats.
    EXPECT_EQ(stored[0].Repeats, posts - 1);
    EXPECT_EQ(Json::parse(stored[2].Payload)["event_name"], "third");
    EXPECT_EQ(platform->PendingRowCount(), 0);
    // Success puts the delay back to 1, below the 2 that the first failure shows, so a later
    // failure climbs from the bottom again.
    EXPECT_EQ(platform->CurrentRetryDelay(), 1);
}

// A payload the server refuses as such is dropped and counted; any other
// failure keeps the row for the next attempt.
TEST_F(ServerAnalyticsTest, APayloadTheServerRefusesIsDroppedAndCountedOtherFailuresKeepIt) {
    struct Case {
        int status;
        bool dropped;
    };
    for (const Case c : {Case{400, true}, Case{413, true}, Case{500, false}, Case{403, false}}) {
        SCOPED_TRACE(c.status);
        // The cases share one fixture, so rows and drop count are cleared and the platform is made
        // anew; otherwise the two rows kept by a 500 would count in the 403 case.
        platform->DeletePlatformData();
        PersistenceManager::Set(ServerAnalyticsPlatform::PersistedTypes::DroppedEvents, 0);
        Restart();
        backend.Server().SetFailStatus(c.status);
        Send("x");
        Send("y");
        if (c.dropped) {
            // A refusal does not start a back-off: the sender goes straight on to the next row, so
            // x and y are both dropped and it ends idle.
            ASSERT_TRUE(Pump([&] { return platform->GetSenderState() == SenderState::Idle; }));
            EXPECT_EQ(platform->PendingRowCount(), 0);
            EXPECT_EQ(Dropped(), 2);
        } else {
            ASSERT_TRUE(Pump([&] { return platform->GetSenderState() == SenderState::BackingOff; }));
            // The failure of x holds up y behind it, so both rows remain and nothing is counted as
            // lost.
            EXPECT_EQ(platform->PendingRowCount(), 2);
            EXPECT_EQ(Dropped(), 0);
        }
        backend.Server().SetFailStatus(0);
    }
    platform->DeletePlatformData();
    Restart();
    // The count is set before the send because the payload takes it up when the event is sent.
    PersistenceManager::Set(ServerAnalyticsPlatform::PersistedTypes::DroppedEvents, 2);
    Send("after");
    ASSERT_TRUE(Pump([&] { return Stored().size() == 1; }));
    EXPECT_EQ(Stored()[0]["dropped_events"], 2);
    EXPECT_TRUE(Logs().Contains("refused event row", engine::LogLevel::Warning));
}

// Past the bound a new event deletes the oldest; the loss is counted and the
// server hears of it with the next payloads.
TEST_F(ServerAnalyticsTest, PastTheBoundTheOldestRowsGiveWayAndAreCounted) {
    // The platform made in SetUp has the default bound, so it is released before one with room for
    // three rows takes over.
    platform.reset();
    Start(3);
    backend.Server().Stop();
    for (const char* name : {"e1", "e2", "e3", "e4", "e5"}) Send(name);
    // With room for three, e4 pushes out e1 and e5 pushes out e2; e6 then pushes out e3 although
    // the server is back by that time.
    EXPECT_EQ(platform->PendingRowCount(), 3);
    EXPECT_EQ(Dropped(), 2);
    ASSERT_TRUE(backend.Server().Start());
    Send("e6");
    EXPECT_EQ(Dropped(), 3);
    // Pump adds no game time, so this tick carries the sender over a first back-off of 2 s.
    Tick(2.1);
    ASSERT_TRUE(Pump([&] { return platform->GetSenderState() == SenderState::Idle; }));
    std::vector<std::string> names;
    for (const Json& p : Stored()) names.push_back(p["event_name"]);
    EXPECT_EQ(names, (std::vector<std::string>{"e4", "e5", "e6"}));
    // A payload holds the count as it stood when its event was sent, including the row it
    // displaced: 1 for e4 and 3 for e6.
    EXPECT_EQ(Stored()[0]["dropped_events"], 1);
    EXPECT_EQ(Stored()[2]["dropped_events"], 3);
}

TEST_F(ServerAnalyticsTest, AnEmptyRowIsDeletedWithAWarningAndNeverPosted) {
    backend.Server().Stop();
    Send("real");
    platform.reset();
    {
        // The row is emptied through a connection of its own, opened after the platform is gone
        // and closed before the next one starts.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(ServerAnalyticsPlatform::DatabasePath().c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "UPDATE analytics_events SET payload = '';", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    Restart();
    ASSERT_TRUE(backend.Server().Start());
    Send("next");
    ASSERT_TRUE(Pump([&] { return platform->GetSenderState() == SenderState::Idle; }));
    // The emptied row comes first in the queue; it is removed without a post and does not block
    // the event behind it.
    ASSERT_EQ(Stored().size(), 1u);
    EXPECT_EQ(Stored()[0]["event_name"], "next");
    EXPECT_TRUE(Logs().Contains("[Server Analytics] No event payload", engine::LogLevel::Warning));
}

// A database that cannot be opened loses the event, but not silently.
TEST_F(ServerAnalyticsTest, ADatabaseThatCannotBeWrittenLogsAndCountsTheLostEvent) {
    platform.reset();
    // A directory in place of the database file makes opening fail. The file has to go first,
    // because a directory cannot be created over it.
    std::filesystem::remove(ServerAnalyticsPlatform::DatabasePath());
    std::filesystem::create_directories(ServerAnalyticsPlatform::DatabasePath());
    Start();
    Send("lost");
    EXPECT_EQ(Dropped(), 1);
    // No row was written, so there is nothing to post and the sender stays idle instead of backing
    // off.
    EXPECT_EQ(platform->GetSenderState(), SenderState::Idle);
    EXPECT_TRUE(Logs().Contains("[Server Analytics] Database error", engine::LogLevel::Error));
}

}  // namespace
}  // namespace quorlin
