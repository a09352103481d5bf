/*
 * The tests pin down how one trigger runs through the event hub: all gather callbacks fill a
 * shared dictionary, then all distribute callbacks read it, then at most one analytics event goes
 * out with the whitelisted keys. Callbacks built by Record and Put write tags to log, and a
 * recording platform keeps what was sent, so a test can compare both the order of calls and the
 * payload. Further tests cover nested triggers, lists changed while a trigger runs, the lifetime
 * of registrations, and faults in keys or callbacks.
 */
#include <gtest/gtest.h>

#include "game/Modules/Analytics/Analytics.h"
#include "game/Modules/Utility/GameEventHub/GameEventHubHelper.h"
#include "tests/support/AppFixture.h"
#include "tests/support/RecordingAnalyticsPlatform.h"

namespace quorlin {
namespace {

// Returns the keys in the dictionary's own iteration order, so the comparisons below check the
// order of the parameters as well as their presence.
std::vector<std::string> Keys(const ParameterDictionary& map) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : map) keys.push_back(key);
    return keys;
}

class GameEventHubTest : public test::AppFixture {
protected:
    void SetUp() override {
        // The base set-up comes first, and the recorder is then added to the application it has
        // prepared.
        AppFixture::SetUp();
        analytics = test::AddRecordingPlatform();
    }
    // The tag is copied into the callback, while log is reached through the fixture, which
    // outlives the test body.
    GameEventCallback Record(const std::string& tag) {
        return [this, tag](ParameterDictionary&) { log.push_back(tag); };
    }
    // Like Record, but also writes a value into the dictionary of the trigger, which is how a
    // gather callback hands data to the distribute callbacks and to analytics.
    GameEventCallback Put(const std::string& tag, const std::string& key, ParamValue value) {
        return [this, tag, key, value](ParameterDictionary& p) {
            log.push_back(tag);
            p.Set(key, value);
        };
    }
    std::shared_ptr<test::RecordingAnalyticsPlatform> analytics;
    std::vector<std::string> log;
};

TEST_F(GameEventHubTest, GathersThenDistributesThenOneEventWithTheWhitelistedKeys) {
    // The first callback gathers and the second distributes. The key list names what this
    // registration wants sent, and b gives none, so its banner_race reaches the callbacks but not
    // the event.
    auto a = GameEventHubHelper::Register(GameEventType::LevelSuccess, Put("gather a", "multiplier_amount", 2),
                                          Record("distribute a"), AnalyticsKeyList{{"multiplier_amount"}});
    auto b = GameEventHubHelper::Register(GameEventType::LevelSuccess, Put("gather b", "banner_race", true),
                                          [this](ParameterDictionary& p) {
                                              log.push_back("distribute b");
                                              // Everything gathered is there, and nothing has been sent yet.
                                              EXPECT_TRUE(p.ContainsKey("multiplier_amount"));
                                              EXPECT_TRUE(p.ContainsKey("banner_race"));
                                              EXPECT_TRUE(analytics->events.empty());
                                          });
    auto other = GameEventHubHelper::Register(GameEventType::LevelFail, Record("fail"), Record("fail"));
    // Only level_type is whitelisted by the trigger, so complete_type and secret must stay out of
    // the event although they are in the dictionary.
    ParameterDictionary parameters{{"level_type", "Main"}, {"complete_type", "success"}, {"secret", 1}};
    GameEventHubHelper::TriggerEvent(GameEventType::LevelSuccess, parameters, AnalyticsKeyList{{"level_type"}});

    // Both gathers come before either distribute, each phase in registration order, so a callback
    // of a can read what b gathered.
    EXPECT_EQ(log, (std::vector<std::string>{"gather a", "gather b", "distribute a", "distribute b"}));
    ASSERT_EQ(analytics->events.size(), 1u);
    const auto& e = analytics->events[0];
    EXPECT_EQ(e.name, "level_success");
    // Keys of the registrations come first, then those of the call, then the common user_id.
    EXPECT_EQ(Keys(e.parameters), (std::vector<std::string>{"multiplier_amount", "level_type", "user_id"}));
    // The caller's dictionary holds what the callbacks added.
    EXPECT_TRUE(parameters.ContainsKey("banner_race"));
}

TEST_F(GameEventHubTest, KeyListsNoneEmptyAndGiven) {
    auto reg = GameEventHubHelper::Register(GameEventType::LevelFail, Put("g", "combo_details", "x"), nullptr,
                                            AnalyticsKeyList{{"combo_details"}});
    struct Case {
        AnalyticsKeyList keys;
        std::vector<std::string> sent;
    };
    // No list and an empty list differ. With none, even the key of the registration is left out
    // and only user_id is sent; an empty list adds nothing of its own but lets combo_details
    // through; a given list is appended after it.
    const Case cases[] = {
        {std::nullopt, {"user_id"}},
        {std::vector<std::string>{}, {"combo_details", "user_id"}},
        {std::vector<std::string>{"level_type"}, {"combo_details", "level_type", "user_id"}},
    };
    for (const Case& c : cases) {
        analytics->events.clear();
        ParameterDictionary parameters{{"level_type", "Main"}};
        GameEventHubHelper::TriggerEvent(GameEventType::LevelFail, parameters, c.keys);
        ASSERT_EQ(analytics->events.size(), 1u);
        EXPECT_EQ(Keys(analytics->events[0].parameters), c.sent);
    }
}

TEST_F(GameEventHubTest, WhichTriggersSendAnEvent) {
    int calls = 0;
    // One registration may cover several types, and a null gather callback is allowed.
    auto reg =
        GameEventHubHelper::Register({GameEventType::LevelRetry, GameEventType::LevelSuccess, GameEventType::Quit},
                                     nullptr, [&](ParameterDictionary&) { ++calls; });
    // The two calls fail to send for different reasons: LevelRetry has no analytics name although
    // sending is on, and LevelSuccess has a name but sending is off. The callbacks run in both
    // cases.
    GameEventHubHelper::TriggerEvent(GameEventType::LevelRetry, nullptr, AnalyticsKeyList{std::vector<std::string>{}},
                                     std::nullopt, true);
    GameEventHubHelper::TriggerEvent(GameEventType::LevelSuccess, nullptr, AnalyticsKeyList{std::vector<std::string>{}},
                                     std::nullopt, false);
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(analytics->events.empty()) << "no analytics name, or sending switched off";

    // Quit with neither dictionary nor keys: "level_quit" with only the common parameters.
    GameEventHubHelper::TriggerEvent(GameEventType::Quit, nullptr, std::nullopt, ParameterDictionary{{"c", 1}});
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(analytics->events[0].name, "level_quit");
    EXPECT_EQ(Keys(analytics->events[0].parameters), (std::vector<std::string>{"user_id"}));
    // Custom parameters travel in a dictionary of their own, need no whitelist, and receive the
    // common user_id too.
    EXPECT_EQ(Keys(analytics->events[0].customParameters), (std::vector<std::string>{"c", "user_id"}));

    // A type nobody registered runs nothing and sends with the call's keys only.
    ParameterDictionary offer{{"k", 1}, {"j", 2}};
    GameEventHubHelper::TriggerEvent(GameEventType::EndGameOfferUsed, offer, AnalyticsKeyList{{"k"}});
    // The two parameters are k and user_id; j is in the dictionary but not whitelisted.
    EXPECT_EQ(analytics->Last("ego_use")->parameters.Count(), 2u);
}

TEST_F(GameEventHubTest, NestedTriggerRunsToItsEndFirst) {
    auto inner = GameEventHubHelper::Register(GameEventType::LevelSuccessFlowComplete, Record("inner gather"),
                                              Record("inner distribute"));
    auto outer =
        GameEventHubHelper::Register(GameEventType::LevelSuccess, Record("outer gather"), [this](ParameterDictionary&) {
            // The tag is written before the nested call, so the log shows that the inner trigger
            // runs on the spot, between two distribute callbacks of the outer one, and is not
            // queued.
            log.push_back("outer distribute 1");
            GameEventHubHelper::TriggerEvent(GameEventType::LevelSuccessFlowComplete, nullptr, std::nullopt);
        });
    auto last = GameEventHubHelper::Register(GameEventType::LevelSuccess, nullptr, Record("outer distribute 2"));
    GameEventHubHelper::TriggerEvent(GameEventType::LevelSuccess, nullptr, std::nullopt);
    EXPECT_EQ(log, (std::vector<std::string>{"outer gather", "outer distribute 1", "inner gather", "inner distribute",
                                             "outer distribute 2"}));
    EXPECT_EQ(analytics->events.size(), 1u) << "the inner type has no analytics name";
}

TEST_F(GameEventHubTest, ListsChangedDuringATrigger) {
    // Both handles are declared ahead of the callback that captures them by reference, and later
    // is filled in only after first is registered, so that first runs before it.
    GameEventRegistration later;
    GameEventRegistration added;
    auto first = GameEventHubHelper::Register(GameEventType::LevelStart, nullptr, [&](ParameterDictionary&) {
        log.push_back("first");
        GameEventHubHelper::Unregister(GameEventType::LevelStart, later);
        // The guard keeps the second trigger from registering another copy, since added is no
        // longer empty by then.
        if (added.Empty()) added = GameEventHubHelper::Register(GameEventType::LevelStart, nullptr, Record("added"));
    });
    later = GameEventHubHelper::Register(GameEventType::LevelStart, nullptr, Record("later"));
    GameEventHubHelper::TriggerEvent(GameEventType::LevelStart, nullptr, std::nullopt);
    // Removed during the trigger: not called any more. Added: waits for the next trigger.
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    GameEventHubHelper::TriggerEvent(GameEventType::LevelStart, nullptr, std::nullopt);
    // The first entry is from the first trigger, the other two from the second: first runs again,
    // and added now has its turn.
    EXPECT_EQ(log, (std::vector<std::string>{"first", "first", "added"}));
}

TEST_F(GameEventHubTest, RegistrationIsTheIdentity) {
    int calls = 0;
    // One callback object is used for both registrations, so nothing but the returned handle can
    // tell them apart.
    GameEventCallback count = [&](ParameterDictionary&) { ++calls; };
    auto one = GameEventHubHelper::Register(GameEventType::LevelFail, count, nullptr, AnalyticsKeyList{{"k"}});
    auto two = GameEventHubHelper::Register(GameEventType::LevelFail, count, nullptr, AnalyticsKeyList{{"k"}});
    GameEventHubHelper::TriggerEvent(GameEventType::LevelFail, nullptr, std::nullopt);
    EXPECT_EQ(calls, 2) << "registered twice runs twice";
    // Keys are listed once per registration, duplicates included.
    EXPECT_EQ(GameEventHubHelper::RegisteredAnalyticsKeys(GameEventType::LevelFail),
              (std::vector<std::string>{"k", "k"}));
    // Removes only the registration behind this handle. The next trigger raises calls from 2 to 3,
    // and one of the two k entries goes with it.
    GameEventHubHelper::Unregister(GameEventType::LevelFail, two);
    GameEventHubHelper::TriggerEvent(GameEventType::LevelFail, nullptr, std::nullopt);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(GameEventHubHelper::RegisteredAnalyticsKeys(GameEventType::LevelFail), (std::vector<std::string>{"k"}));
    // Resetting the handle ends the registration just as Unregister does, and takes its keys
    // along, so calls stays at 3.
    one.Reset();
    GameEventHubHelper::TriggerEvent(GameEventType::LevelFail, nullptr, std::nullopt);
    EXPECT_EQ(calls, 3);
    EXPECT_TRUE(GameEventHubHelper::RegisteredAnalyticsKeys(GameEventType::LevelFail).empty());
}

TEST_F(GameEventHubTest, UnregisteringOneOfSeveralTypesLeavesTheOthers) {
    std::vector<GameEventType> seen;
    // Makes a registration that notes its own type, which shows that a trigger reached the type
    // even when multi no longer listens there.
    auto probe = [&](GameEventType type) {
        return GameEventHubHelper::Register(type, nullptr,
                                            [&seen, type](ParameterDictionary&) { seen.push_back(type); });
    };
    // This callback writes Quit as a marker. Quit is not triggered in this test, so the marker
    // cannot be mistaken for an entry of the probe.
    auto multi =
        GameEventHubHelper::Register({GameEventType::LevelSkip, GameEventType::LevelRetry, GameEventType::ReturnHome},
                                     nullptr, [&](ParameterDictionary&) { seen.push_back(GameEventType::Quit); });
    auto p = probe(GameEventType::LevelRetry);
    GameEventHubHelper::Unregister(GameEventType::LevelRetry, multi);
    EXPECT_FALSE(multi.Holds(GameEventType::LevelRetry));
    for (GameEventType t : {GameEventType::LevelSkip, GameEventType::LevelRetry, GameEventType::ReturnHome})
        GameEventHubHelper::TriggerEvent(t, nullptr, std::nullopt);
    // LevelSkip and ReturnHome still reach multi and give Quit, while LevelRetry reaches only the
    // probe.
    EXPECT_EQ(seen, (std::vector<GameEventType>{GameEventType::Quit, GameEventType::LevelRetry, GameEventType::Quit}));
}

TEST_F(GameEventHubTest, BrokenContractsCostOnlyTheFaultyKeys) {
    // Sets up two faults at once: combo_details is whitelisted but nothing puts it in the
    // dictionary, and level_type is named here and again by the trigger.
    auto reg = GameEventHubHelper::Register(GameEventType::LevelSuccess, nullptr, nullptr,
                                            AnalyticsKeyList{{"combo_details", "level_type"}});
    ParameterDictionary parameters{{"level_type", "Main"}};
    GameEventHubHelper::TriggerEvent(GameEventType::LevelSuccess, parameters, AnalyticsKeyList{{"level_type"}});
    ASSERT_EQ(analytics->events.size(), 1u);
    // The missing key is left out, the repeated one is sent once, and the event itself still goes
    // out.
    EXPECT_EQ(Keys(analytics->events[0].parameters), (std::vector<std::string>{"level_type", "user_id"}));
    EXPECT_TRUE(Logs().Contains("analytics key \"combo_details\" is missing", engine::LogLevel::Error));
    EXPECT_TRUE(Logs().Contains("analytics key \"level_type\" is whitelisted twice", engine::LogLevel::Error));
}

TEST_F(GameEventHubTest, ThrowingCallbackIsLoggedAndTheFlowGoesOn) {
    // Registered ahead of after, so the exception comes while another callback is still waiting
    // for its turn.
    auto broken = GameEventHubHelper::Register(GameEventType::LevelSuccess, nullptr,
                                               [](ParameterDictionary&) { throw std::runtime_error("feature broke"); });
    auto after = GameEventHubHelper::Register(GameEventType::LevelSuccess, nullptr, Record("after"));
    EXPECT_NO_THROW(GameEventHubHelper::TriggerEvent(GameEventType::LevelSuccess, nullptr, std::nullopt));
    EXPECT_EQ(log, (std::vector<std::string>{"after"}));
    // A failing callback does not cost the analytics event either.
    EXPECT_EQ(analytics->events.size(), 1u);
    EXPECT_TRUE(Logs().Contains("feature broke", engine::LogLevel::Error));
}

TEST(GameEventTypeTest, AnalyticsNames) {
    // The full set of types that send events; any other type triggers callbacks only.
    const std::pair<GameEventType, const char*> named[] = {{GameEventType::LevelStart, "level_start"},
                                                           {GameEventType::LevelSuccess, "level_success"},
                                                           {GameEventType::LevelFail, "level_fail"},
                                                           {GameEventType::LevelStageStart, "level_stage_start"},
                                                           {GameEventType::LevelStageSuccess, "level_stage_success"},
                                                           {GameEventType::LevelStageFail, "level_stage_fail"},
                                                           {GameEventType::EndGameOfferUsed, "ego_use"},
                                                           {GameEventType::Quit, "level_quit"}};
    int withName = 0;
    // Goes through the values 0 to 19 and counts the names. The table alone would not notice a
    // name given to a ninth type, but this count would.
    for (int v = 0; v < 20; ++v)
        withName += GameEventTypeExtensions::ToAnalyticsName(static_cast<GameEventType>(v)).empty() ? 0 : 1;
    EXPECT_EQ(withName, 8);
    for (const auto& [type, name] : named) EXPECT_EQ(GameEventTypeExtensions::ToAnalyticsName(type), name);
    EXPECT_EQ(GameEventTypeExtensions::Name(GameEventType::OnSurvivorTimeEnd), "OnSurvivorTimeEnd");
    // Pins the last value that the loop above reaches.
    EXPECT_EQ(static_cast<int>(GameEventType::OnSurvivorTimeEnd), 19);
}

}  // namespace
}  // namespace quorlin
