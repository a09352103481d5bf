/*
 * The tests drive the start-up scheduler with fake items, so that they decide when each item
 * completes. Graph registers the items and records the order in which they are started; completing
 * one lets the scheduler start those that waited for it. The fixture's Start subscribes to
 * progress and to the two completion callbacks before it calls Initialize, since all of them may
 * fire inside that call. From these records the tests check dependency order, the loading screen
 * progress, the split between holding and non-holding items, the analytics events and repeated
 * reports.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Statics.h"
#include "game/Modules/Utility/Initializer/Initializer.h"
#include "tests/support/AppFixture.h"
#include "tests/support/RecordingAnalyticsPlatform.h"

namespace quorlin {
namespace {

using T = InitializableType;
constexpr auto Hold = InitializationMode::HoldLoadingScreen;
constexpr auto UnHold = InitializationMode::UnHoldLoadingScreen;

// A start-up item that records its start and completes when told to, or at
// once inside Initialize when `sync` is set.
struct Graph {
    struct Item final : IInitializable {
        // A plain pointer back to the owner, so the Graph has to stay at its address while its
        // items can still be started.
        Graph* graph;
        T type;
        bool sync;
        std::function<void(T)> callback;
        Item(Graph* g, T t, bool s) : graph(g), type(t), sync(s) {}
        void Initialize(std::function<void(T)> cb) override {
            // The start is recorded and the callback stored before a synchronous completion,
            // because that completion may start further items, which must come later in the list,
            // and needs the callback to report with.
            graph->started.push_back(type);
            callback = std::move(cb);
            if (sync) Complete();
        }
        void Complete() {
            // The callback is taken out and cleared before it is called, so the item reports at
            // most once and a call before its start does nothing.
            auto cb = std::move(callback);
            callback = nullptr;
            if (cb) cb(type);
        }
    };

    std::map<T, std::shared_ptr<Item>> items;
    // Types in the order the scheduler started them, which can differ from the order of
    // registration.
    std::vector<T> started;

    // The item is shared between the map and the scheduler, so a test can still reach it by type
    // after registration.
    void Add(T type, std::vector<T> awaits, InitializationMode mode, bool sync = false) {
        auto item = std::make_shared<Item>(this, type, sync);
        items[type] = item;
        Initializer::AddToInitializables(InitializableItem(type, std::move(awaits), item, mode));
    }
    // Throws for a type that was not added, so a slip in a test does not pass unnoticed.
    void Complete(T type) { items.at(type)->Complete(); }
};

// Turns types into names, so a failed comparison prints readable lists.
std::vector<std::string> Names(const std::vector<T>& types) {
    std::vector<std::string> out;
    for (T t : types) out.emplace_back(InitializableTypeName(t));
    return out;
}

class InitializerTest : public test::AppFixture {
protected:
    Graph graph;
    // Receives "holders" when the last loading screen item is done and "all" when every item is.
    std::vector<std::string> completions;
    std::vector<float> progress;
    engine::Event<float>::Handle progressHandle;

    void Start() {
        // Subscribed first, because the first progress value is raised inside Initialize, before
        // any item starts.
        progressHandle = Initializer::OnInitializerProgress().Subscribe([this](float p) { progress.push_back(p); });
        Initializer::RegisterHolderInitializationComplete([this] { completions.push_back("holders"); });
        Initializer::Initialize([this] { completions.push_back("all"); });
    }
};

// Every item that the program registers, with the modes of a first start
// (attribution not stored yet, level 1, content rating not shown yet).
TEST_F(InitializerTest, FirstStartRunsTheItemTableInDependencyOrder) {
    // None stands for waiting on nothing, so such an item starts within Initialize.
    graph.Add(T::AnalyticsCore, {T::None}, Hold);
    graph.Add(T::Firebase, {T::None}, Hold);
    // Registered ahead of FirebaseRemoteConfig, on which it waits: dependencies may be added
    // later, as long as they are there before Initialize.
    graph.Add(T::RemoteConfig, {T::Firebase, T::FirebaseRemoteConfig, T::Config, T::AnalyticsCore, T::VersionHelper},
              Initializer::GetInitializationModeForDynamics());
    graph.Add(T::FirebaseRemoteConfig, {T::Firebase}, Initializer::GetInitializationModeForDynamics());
    graph.Add(T::ABTesting, {T::RemoteConfig, T::Attribution, T::RemoteContent},
              Initializer::GetInitializationModeForDynamics());
    graph.Add(T::InAppAdvertisement, {T::None}, Hold);
    graph.Add(T::InAppPurchasing, {T::None}, Hold);
    graph.Add(T::Retention, {T::AnalyticsCore}, Hold);
    graph.Add(T::PlaytimeCounter, {T::AnalyticsCore}, Hold);
    graph.Add(T::VersionHelper, {T::None}, Hold);
    graph.Add(T::LocalNotification, {T::None}, Hold);
    graph.Add(T::InGameAppKillChecker, {T::None}, Hold);
    graph.Add(T::Config, {T::None}, Hold);
    graph.Add(T::Attribution, {T::AnalyticsCore}, UnHold);
    graph.Add(T::AdManagerExternalNetworksAdapter, {T::InAppAdvertisement}, UnHold);
    graph.Add(T::ForceUpdate, {T::FirebaseRemoteConfig}, Hold);
    graph.Add(T::MemoryTracker, {T::RemoteConfig}, UnHold);
    graph.Add(T::LifeSystem, {T::Config}, Hold);
    graph.Add(T::ServerAnalytics, {T::None}, Hold);
    graph.Add(T::RemoteContent, {T::RemoteConfig}, Hold);
    // RemoteConfig, FirebaseRemoteConfig and ABTesting take this mode, and the expectation about
    // the holders below rests on their not holding.
    ASSERT_EQ(Initializer::GetInitializationModeForDynamics(), UnHold);

    Start();

    // Each round completes, in start order, every item the previous round started.
    std::vector<std::vector<std::string>> rounds;
    std::vector<std::string> holdersDoneAfter;
    size_t done = 0;
    // The first round is what Initialize started by itself.
    rounds.push_back(Names(graph.started));
    while (done < graph.started.size()) {
        // The end is fixed before the round begins, because each completion may append to started.
        // What is appended belongs to the next round, and indexes stay valid while the vector
        // grows.
        const size_t end = graph.started.size();
        for (; done < end; ++done) {
            graph.Complete(graph.started[done]);
            // Catches the one item whose completion brought the "holders" entry. The second
            // condition keeps items completed later, while "all" is still to come, from being
            // added too.
            if (completions.size() == 1 && holdersDoneAfter.empty())
                holdersDoneAfter.emplace_back(InitializableTypeName(graph.started[done]));
        }
        if (graph.started.size() > end)
            rounds.emplace_back(Names({graph.started.begin() + static_cast<std::ptrdiff_t>(end), graph.started.end()}));
    }

    // Within a round the order follows the completions of the round before. AnalyticsCore releases
    // Retention, PlaytimeCounter and Attribution, then Firebase releases FirebaseRemoteConfig,
    // InAppAdvertisement the ad networks, and Config releases LifeSystem. ABTesting comes last
    // because it also waits for RemoteContent.
    const std::vector<std::vector<std::string>> expected{
        {"AnalyticsCore", "Firebase", "InAppAdvertisement", "InAppPurchasing", "VersionHelper", "LocalNotification",
         "InGameAppKillChecker", "Config", "ServerAnalytics"},
        // The ad networks follow the ad SDK at once: a new player's A/B item
        // may wait for the attribution until level 4.
        {"Retention", "PlaytimeCounter", "Attribution", "FirebaseRemoteConfig", "AdManagerExternalNetworksAdapter",
         "LifeSystem"},
        {"RemoteConfig", "ForceUpdate"},  // both released by FirebaseRemoteConfig, in registration order
        {"MemoryTracker", "RemoteContent"},
        {"ABTesting"},
    };
    EXPECT_EQ(rounds, expected);
    // RemoteConfig does not hold on a first start, but RemoteContent waits for
    // it and holds, so the loading screen waits for both.
    EXPECT_EQ(holdersDoneAfter, std::vector<std::string>{"RemoteContent"});
    EXPECT_EQ(completions, (std::vector<std::string>{"holders", "all"}));
    for (const auto& [type, item] : graph.items)
        EXPECT_TRUE(Initializer::IsInitCompleted(type)) << InitializableTypeName(type);
}

TEST_F(InitializerTest, ItemCompletingInsideInitializeReleasesDependantsAtOnce) {
    graph.Add(T::Config, {T::None}, Hold, /*sync=*/true);
    graph.Add(T::LifeSystem, {T::Config}, Hold);
    graph.Add(T::VersionHelper, {T::None}, Hold);
    Start();
    // LifeSystem starts within the same Initialize call and ahead of VersionHelper, although
    // VersionHelper waits for nothing.
    EXPECT_EQ(Names(graph.started), (std::vector<std::string>{"Config", "LifeSystem", "VersionHelper"}));
    EXPECT_EQ(Initializer::GetInitializationStatus(T::Config), InitializationStatus::Completed);
    EXPECT_EQ(Initializer::GetInitializationStatus(T::LifeSystem), InitializationStatus::InProgress);
}

TEST_F(InitializerTest, SynchronousChainCompletesEverythingInsideInitialize) {
    graph.Add(T::AnalyticsCore, {T::None}, Hold, true);
    graph.Add(T::Retention, {T::AnalyticsCore}, Hold, true);
    // The chain ends in an item that does not hold, so the holders are done at Retention and
    // everything one step later, still in the order "holders", "all".
    graph.Add(T::Attribution, {T::Retention}, UnHold, true);
    Start();
    EXPECT_EQ(Names(graph.started), (std::vector<std::string>{"AnalyticsCore", "Retention", "Attribution"}));
    EXPECT_EQ(completions, (std::vector<std::string>{"holders", "all"}));
}

TEST_F(InitializerTest, ProgressCountsStartedHoldersAndIgnoresNonHolders) {
    graph.Add(T::AnalyticsCore, {T::None}, Hold);
    graph.Add(T::Config, {T::None}, Hold);
    graph.Add(T::Retention, {T::AnalyticsCore}, Hold);
    graph.Add(T::Attribution, {T::None}, UnHold);
    Start();
    // All three holders are still to start, which gives 1 - 3/3 = 0. Attribution is not in the
    // total: with it, the next value would be 1 - 1/4 instead of 1 - 1/3.
    ASSERT_EQ(progress.size(), 1u);
    EXPECT_FLOAT_EQ(progress[0], 0.0f);  // raised before anything starts

    graph.Complete(T::AnalyticsCore);  // computed before Retention starts: 1 of 3 not started
    ASSERT_EQ(progress.size(), 2u);
    EXPECT_FLOAT_EQ(progress[1], 1.0f - 1.0f / 3.0f);

    // Attribution finishes while holders are still open, so neither completion callback may run
    // here.
    graph.Complete(T::Attribution);  // a non-holder raises nothing
    EXPECT_EQ(progress.size(), 2u);

    graph.Complete(T::Config);  // 1 while Retention still runs
    ASSERT_EQ(progress.size(), 3u);
    EXPECT_FLOAT_EQ(progress[2], 1.0f);
    EXPECT_TRUE(completions.empty());

    // Progress is raised again for the last holder, and only now do the callbacks run: a progress
    // of 1 means that all holders have started, not that they are done.
    graph.Complete(T::Retention);
    EXPECT_EQ(progress.size(), 4u);
    EXPECT_EQ(completions, (std::vector<std::string>{"holders", "all"}));
}

TEST_F(InitializerTest, CompletionsRunOnceEachAndHolderFirst) {
    struct Case {
        const char* name;
        std::vector<T> completionOrder;
        // The whole list expected after each step, not just what the step added.
        std::vector<std::vector<std::string>> completionsAfterEach;
    };
    const std::vector<Case> cases{
        {"last call is a holder and satisfies both", {T::Attribution, T::Config}, {{}, {"holders", "all"}}},
        {"holders finish first", {T::Config, T::Attribution}, {{"holders"}, {"holders", "all"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        // A fresh graph drops the items and start records of the previous case. It is assigned
        // into the same member, so the items added next point to a valid address.
        graph = Graph{};
        completions.clear();
        graph.Add(T::Config, {T::None}, Hold);
        graph.Add(T::Attribution, {T::None}, UnHold);
        Start();
        // Checked after every completion, so a callback that comes too early is caught as well as
        // one that is missing or repeated.
        for (size_t i = 0; i < c.completionOrder.size(); ++i) {
            graph.Complete(c.completionOrder[i]);
            EXPECT_EQ(completions, c.completionsAfterEach[i]);
        }
    }
}

TEST_F(InitializerTest, AnalyticsEventsReportModesAndRecordedDurations) {
    auto analytics = test::AddRecordingPlatform();
    struct Case {
        const char* name;
        T first, last;
        std::vector<std::string> modes;  // of "initialization_completed", in order
        // Entries that must be in "initialization_durations", each written as mode, colon and
        // seconds.
        ParameterDictionary durations;
    };
    const std::vector<Case> cases{
        // The holder completes last: both events in that call, and its own
        // duration is not recorded yet.
        {"holder last",
         T::Attribution,
         T::Config,
         {"HoldLoadingScreen", "UnHoldLoadingScreen"},
         {{"Attribution", "UnHoldLoadingScreen:0.5"}}},
        {"holder first",
         T::Config,
         T::Attribution,
         {"HoldLoadingScreen", "UnHoldLoadingScreen"},
         {{"Config", "HoldLoadingScreen:0.5"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        // The recorder is added again after each restart, so it holds only the events of this
        // case.
        analytics = test::AddRecordingPlatform();
        graph = Graph{};
        graph.Add(T::Config, {T::None}, Hold);
        graph.Add(T::Attribution, {T::None}, UnHold);
        Start();
        // At 60 frames a second, 30 frames make 0.5 s, the duration expected for the item
        // completed next.
        TickFrames(30, 1.0 / 60.0);  // 0.5 s
        graph.Complete(c.first);
        TickFrames(48, 1.0 / 60.0);  // 0.8 s more
        graph.Complete(c.last);

        // Gathers the modes in sending order: the event for the holders comes before the one for
        // everything, even when a single completion causes both.
        std::vector<std::string> modes;
        for (const auto& e : analytics->Named("initialization_completed")) {
            modes.push_back(e.parameters.TryGet("mode")->ToString());
            EXPECT_EQ(e.parameters.TryGet("nativeStartupTime")->ToString(), "-1");
            EXPECT_EQ(e.parameters.TryGet("nativeTimeSinceLaunch")->ToString(), "-1");
            EXPECT_TRUE(e.parameters.TryGet("duration")->Is<TimeSpan>());
        }
        EXPECT_EQ(modes, c.modes);
        const auto* completedAll = analytics->Last("initialization_completed");
        ASSERT_NE(completedAll, nullptr);
        // The last of these events covers the whole start: 0.5 s and 0.8 s give 1.3 s.
        EXPECT_NEAR(completedAll->parameters.TryGet("duration")->TryGet<TimeSpan>()->TotalSeconds(), 1.3, 1e-6);
        const auto* durations = analytics->Last("initialization_durations");
        ASSERT_NE(durations, nullptr);
        for (const auto& [key, value] : c.durations) {
            ASSERT_TRUE(durations->parameters.TryGet(key)) << key;
            EXPECT_EQ(durations->parameters.TryGet(key)->ToString(), value.ToString());
        }
        // The item that completes last is absent, because the event is sent from within its
        // completion, before its duration is stored.
        EXPECT_EQ(durations->parameters.ContainsKey(InitializableTypeName(c.last)), false);
    }
}

TEST_F(InitializerTest, UnregisteredAwaitedTypesAreDropped) {
    // An awaited type that nobody added could never complete. It is dropped from the list, so this
    // item starts as if it waited for nothing.
    graph.Add(T::RemoteContent, {T::GameAnalytics}, Hold);        // only awaited type unknown
    graph.Add(T::LifeSystem, {T::eCPMManager, T::Config}, Hold);  // one of two unknown
    graph.Add(T::Config, {T::None}, Hold);
    Start();
    // LifeSystem is not here yet: only its unknown dependency was dropped, and it still waits for
    // Config.
    EXPECT_EQ(Names(graph.started), (std::vector<std::string>{"RemoteContent", "Config"}));
    graph.Complete(T::Config);
    EXPECT_EQ(Names(graph.started), (std::vector<std::string>{"RemoteContent", "Config", "LifeSystem"}));
}

TEST_F(InitializerTest, StatusQueriesAndPerTypeCallbacks) {
    // Asked before anything is added, the status is NotStarted and not an error.
    EXPECT_EQ(Initializer::GetInitializationStatus(T::Config), InitializationStatus::NotStarted);
    graph.Add(T::Config, {T::None}, Hold);
    graph.Add(T::LifeSystem, {T::Config}, Hold);
    std::vector<std::string> calls;
    // Several callbacks may be set for one type, and they run in the order they were added.
    Initializer::RegisterInitializationCompleteCallback(T::Config, [&] { calls.push_back("first"); });
    Initializer::RegisterInitializationCompleteCallback(T::Config, [&] { calls.push_back("second"); });
    Start();
    EXPECT_EQ(Initializer::GetInitializationStatus(T::Config), InitializationStatus::InProgress);
    EXPECT_EQ(Initializer::GetInitializationStatus(T::LifeSystem), InitializationStatus::NotStarted);
    // Firebase was not added in this test, yet it reads the same as an item that is still waiting.
    EXPECT_EQ(Initializer::GetInitializationStatus(T::Firebase), InitializationStatus::NotStarted);
    EXPECT_FALSE(Initializer::IsInitCompleted(T::Firebase));

    graph.Complete(T::Config);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    Initializer::RegisterInitializationCompleteCallback(T::Config, [&] { calls.push_back("late"); });
    graph.Complete(T::LifeSystem);
    EXPECT_EQ(calls.size(), 2u);  // a callback added after its type completed never runs
    EXPECT_TRUE(Initializer::IsInitCompleted(T::Config));
}

TEST_F(InitializerTest, SecondCompletionReportIsIgnored) {
    // These two items stay unfinished throughout, so the second report arrives while the start-up
    // is still running.
    graph.Add(T::Config, {T::None}, Hold);
    graph.Add(T::LifeSystem, {T::None}, Hold);
    std::function<void(T)> saved;
    // Hands its callback out to the test. A Graph item could not serve here, because it clears its
    // callback on the first completion.
    struct Twice final : IInitializable {
        std::function<void(T)>* out;
        explicit Twice(std::function<void(T)>* o) : out(o) {}
        // Stored as a copy that stays callable, so the test can report as often as it likes.
        void Initialize(std::function<void(T)> cb) override { *out = cb; }
    };
    Initializer::AddToInitializables(
        InitializableItem(T::VersionHelper, T::None, std::make_shared<Twice>(&saved), Hold));
    int calls = 0;
    Initializer::RegisterInitializationCompleteCallback(T::VersionHelper, [&] { ++calls; });
    Start();
    saved(T::VersionHelper);
    // The repeated report must not run the callbacks of the type again; it only leaves a warning
    // in the log.
    saved(T::VersionHelper);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(Logs().Contains("reported completion twice", engine::LogLevel::Warning));
}

}  // namespace
}  // namespace quorlin
