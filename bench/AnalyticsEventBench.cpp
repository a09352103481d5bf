#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/MainThreadDispatcher.h"
#include "engine/Paths.h"
#include "engine/Statics.h"
#include "game/Modules/Analytics/Analytics.h"
#include "game/Modules/Analytics/AnalyticsManager.h"
#include "game/Modules/Analytics/FirebaseAnalyticsPlatform.h"
#include "game/Modules/Analytics/ServerAnalyticsPlatform.h"
#include "sdk/Analytics/AnalyticsService.h"

// What an analytics event costs the main thread: one event stored as a row of
// the event server's queue, and the burst a won level sends in one frame
// through the analytics manager to the destinations. The events carry the
// fields of a real level end (taken from a played level 1).
namespace {
namespace fs = std::filesystem;
using namespace quorlin;

constexpr const char* kUserId = "c804acf6-7540-48c8-9a98-b962327a02eb";
constexpr const char* kAttemptId = "aa84b709-17ce-4312-9744-bdb35d7cbf55";
// Rows stored before the queue is emptied (outside the timing): the table
// then stays below its bound, as while the server answers.
constexpr int kRowsBeforeEmptying = 2000;

// A fresh program state in a temporary data folder, with the analytics core
// and a manual clock whose game time stands still, so that the server
// platform's sender, once its first post to an address where nothing listens
// has failed, waits out its back-off for the whole benchmark and never posts
// again: what is measured is the storing.
class AnalyticsApp {
public:
    AnalyticsApp() {
        _dir = fs::temp_directory_path() / ("quorlin-bench-analytics-" + std::to_string(::getpid()));
        fs::remove_all(_dir);
        fs::create_directories(_dir);
        ::setenv("QUORLIN_BACKEND_URL", "https://127.0.0.1:1", 1);
        engine::MainThreadDispatcher::Clear();
        engine::Statics::ResetAll();
        engine::Paths::SetDataDirOverride(_dir);
        engine::Log::SetEchoToStderr(false);
        engine::Clock::UseManual(1767614400);
        engine::Clock::SetTimeScale(0);
        Analytics::InitInternal();
    }
    ~AnalyticsApp() {
        engine::Statics::ResetAll();
        engine::Paths::SetDataDirOverride({});
        ::unsetenv("QUORLIN_BACKEND_URL");
        std::error_code ec;
        fs::remove_all(_dir, ec);
    }

private:
    fs::path _dir;
};

// The fields the game's modules add to every event (inventory, segments,
// remote configuration, A/B tests, level), as AnalyticsManager's
// contributors, for as long as this object lives.
class CommonFields {
public:
    CommonFields() {
        _parameters = AnalyticsManager::GatherAnyEventParameters([](ParameterDictionary& p) {
            p.TryAdd("inventory_counts", "110,0,0,2,2,1,1,5,0,0,0,0,0,0,0,0,0");
            p.TryAdd("segment_data", "0,0,-1,");
            p.TryAdd("remote_details", "Success,0:0:,0,0");
            p.TryAdd("ab_values", "-2:-2:-2:-1:-2");
            p.TryAdd("main_level_index", 1);
            p.TryAdd("level_index", 1);
            p.TryAdd("level_folder", "MainLevels1/level1.txt");
            p.TryAdd("attempt_count", 1);
            p.TryAdd("attempt_id", kAttemptId);
            p.TryAdd("level_stage_index", 1);
        });
        _custom = AnalyticsManager::GatherAnyEventCustomParameters([](ParameterDictionary& p) {
            p.TryAdd("segment_IAP", "NonPayer");
            p.TryAdd("segment_WinStreak", "BeforeWinStreak");
            p.TryAdd("ab_status", "Success");
            p.TryAdd("remote_config_validations", "0:0:");
            p.TryAdd("ab_last_fetch_time", "0");
            p.TryAdd("ab_last_fetch_fail_time", "0");
            p.TryAdd("ab_unique_id", "-2");
            p.TryAdd("ab_name", "-2");
            p.TryAdd("ab_version", "-2");
            p.TryAdd("ab_remote_version", "-1");
            p.TryAdd("ab_group", "-2");
            p.TryAdd("main_level_index", "1");
            p.TryAdd("level_index", "1");
            p.TryAdd("level_folder", "MainLevels1/level1.txt");
            p.TryAdd("attempt_count", "1");
            p.TryAdd("attempt_id", kAttemptId);
            p.TryAdd("level_stage_index", "1");
        });
    }

private:
    AnalyticsManager::Subscription _parameters;
    AnalyticsManager::Subscription _custom;
};

// The four events a won level 1 sends in its last frame, in their order.
void SendLevelEndBurst() {
    AnalyticsManager::SendEvent("Level_1_completed");
    AnalyticsManager::SendEvent("inventory_gain",
                                {{"gain_amount", "10,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"},
                                 {"source", "level"},
                                 {"custom", ""},
                                 {"inventory_counts_2", "1,1,1,0,0,0"}},
                                {{"currency_1_gain", "10"}});
    AnalyticsManager::SendEvent("popup_open", {{"popup_name", "LeagueLeaderboardCompleteScreen_Empty"},
                                               {"popup_scene", "Game"},
                                               {"custom", ""},
                                               {"source", ""},
                                               {"popup_id", "1eb9984b-bb1b-4094-95b1-88077da4cf49"}});
    AnalyticsManager::SendEvent("level_success", {{"level_time_secs", "3.6"},
                                                  {"level_type", "Normal"},
                                                  {"level_index", 1},
                                                  {"main_level_index", 1},
                                                  {"play_time_secs", "1.9"}});
}

// One event stored: the payload built (fixed fields, the event's maps as
// JSON texts, run id and order) and inserted as a row of the SQLite queue,
// after the check of the table's bound. The argument is the queue's state:
//   0: short, below 2 000 rows, as while the server answers
//   10000: full (a long outage), so each event also deletes the oldest row
void BM_ServerEventStored(benchmark::State& state) {
    const bool full = state.range(0) >= ServerAnalyticsPlatform::MaxRows;
    AnalyticsApp app;
    auto platform = std::make_shared<ServerAnalyticsPlatform>();
    const ParameterDictionary parameters{{"level_time_secs", "3.6"},
                                         {"level_type", "Normal"},
                                         {"level_index", 1},
                                         {"main_level_index", 1},
                                         {"play_time_secs", "1.9"},
                                         {"user_id", kUserId},
                                         {"inventory_counts", "110,0,0,2,2,1,1,5,0,0,0,0,0,0,0,0,0"},
                                         {"segment_data", "0,0,-1,"},
                                         {"remote_details", "Success,0:0:,0,0"},
                                         {"ab_values", "-2:-2:-2:-1:-2"},
                                         {"level_folder", "MainLevels1/level1.txt"},
                                         {"attempt_count", 1},
                                         {"attempt_id", kAttemptId},
                                         {"level_stage_index", 1}};
    ParameterDictionary custom;
    for (const auto& [key, value] : parameters) custom.Set(key, value.ToString());
    custom.Set("segment_IAP", "NonPayer");
    custom.Set("ab_status", "Success");
    custom.Set("remote_config_validations", "0:0:");
    state.counters["payload_bytes"] =
        static_cast<double>(platform->BuildPayload("level_success", parameters, custom).size());

    if (full)
        for (int i = 0; i < ServerAnalyticsPlatform::MaxRows; ++i)
            platform->SendEvent("level_success", parameters, custom);
    state.SetLabel(full ? "full queue" : "short queue");

    int stored = 0;
    for (auto _ : state) {
        platform->SendEvent("level_success", parameters, custom);
        if (++stored == kRowsBeforeEmptying && !full) {
            state.PauseTiming();
            platform->DeletePlatformData();
            stored = 0;
            state.ResumeTiming();
        }
    }
    const int expected = full ? ServerAnalyticsPlatform::MaxRows : stored;
    if (platform->PendingRowCount() != expected) state.SkipWithError("the queue does not hold the stored events");
}
BENCHMARK(BM_ServerEventStored)->Arg(0)->Arg(ServerAnalyticsPlatform::MaxRows);

// A level end's burst: the four events through the analytics manager (user
// id, the modules' common fields) to the chosen destinations, then the end
// of that frame, where the analytics service's destination writes its pending
// list to its file. Between bursts (outside the timing) that destination
// hands its list to the service, as it does every 5 s, so each burst finds a
// short list as in play.
//   0: the event server (rows of the SQLite queue)
//   1: the analytics service (typed events, pending file)
//   2: both, as the game runs
void BM_LevelEndBurst(benchmark::State& state) {
    const int destinations = static_cast<int>(state.range(0));
    AnalyticsApp app;
    CommonFields fields;
    std::shared_ptr<ServerAnalyticsPlatform> server;
    std::shared_ptr<FirebaseAnalyticsPlatform> service;
    if (destinations != 1) {
        server = std::make_shared<ServerAnalyticsPlatform>();
        Analytics::AddPlatform(server);
    }
    if (destinations != 0) {
        sdk::AnalyticsService::SetDependencyStatus(sdk::DependencyStatus::Available);
        service = std::make_shared<FirebaseAnalyticsPlatform>();
        service->Initialize([](InitializableType) {});
        for (int i = 0; i < 10 && !service->IsReady(); ++i) engine::Application::Tick(1.0 / 60);
        if (!service->IsReady()) return state.SkipWithError("the analytics service did not become ready");
        Analytics::AddPlatform(service);
    }
    state.SetLabel(destinations == 0 ? "server" : destinations == 1 ? "service" : "both");

    int bursts = 0;
    for (auto _ : state) {
        SendLevelEndBurst();
        engine::Application::Tick(0);
        state.PauseTiming();
        if (service) {
            // Past the send interval in real time (game time stands still).
            engine::Application::Tick(FirebaseAnalyticsPlatform::SendIntervalSeconds + 0.1);
            sdk::AnalyticsService::ResetAnalyticsData();
            sdk::AnalyticsService::SetAnalyticsCollectionEnabled(true);
            if (!service->PendingEvents().empty()) {
                state.SkipWithError("the service's pending list was not handed over");
                break;
            }
        }
        if (server && ++bursts * 4 >= kRowsBeforeEmptying) {
            server->DeletePlatformData();
            bursts = 0;
        }
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 4);
}
BENCHMARK(BM_LevelEndBurst)->Arg(0)->Arg(1)->Arg(2);

}  // namespace
