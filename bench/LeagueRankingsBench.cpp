#include <benchmark/benchmark.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/MainThreadDispatcher.h"
#include "engine/Paths.h"
#include "engine/Physics2D.h"
#include "engine/Statics.h"
#include "engine/Transform.h"
#include "game/League/LeagueHelper.h"
#include "game/League/TournamentDataHelper.h"
#include "game/League/TournamentHelper.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "tests/support/TournamentLadder.h"

// What one leaderboard costs: every bot's trophies worked out afresh over
// every segment of the record. The largest data file is a Trophy League
// league (19 bots with active days); the record has two segments, as after a
// difficulty change in mid-week, and wins on several days.
namespace {
namespace fs = std::filesystem;
using namespace quorlin;

class LeagueApp {
public:
    LeagueApp() {
        _dir = fs::temp_directory_path() / ("quorlin-bench-league-" + std::to_string(::getpid()));
        fs::remove_all(_dir);
        fs::create_directories(_dir);
        engine::MainThreadDispatcher::Clear();
        engine::Statics::ResetAll();
        engine::Paths::SetDataDirOverride(_dir);
        engine::Log::SetEchoToStderr(false);
        // Thursday 2026-01-08 12:00 UTC.
        engine::Clock::UseManual(1767873600);
        test::UseShippedTournamentSettings();
        LevelHelper::SetLevelIndex(40);
        auto& tiers = TournamentHelper::TournamentPersistedData();
        tiers.TournamentStatuses = {TournamentStatus::Completed, TournamentStatus::Completed, TournamentStatus::Active};
        tiers.PreviousTournament = TournamentType::Tournament3;
        LeaguePersistedData record;
        record.isActive = true;
        record.TournamentType = TournamentType::Tournament3;
        record.LeagueType = LeagueType::Gold;
        record.JoinTimeSeconds = 1767571200;  // Monday 00:00 UTC
        record.EndTimeSeconds = 1767571200 + 7 * 86400;
        record.Seed = 7;
        record.TotalProgress = 240;
        LeaguePartialProgressData first{1, 1767571200, {5, 4, 0, 0, 0, 0, 0}};
        LeaguePartialProgressData second{100, 1767571200 + 2 * 86400, {0, 0, 6, 3, 0, 0, 0}};
        record.PartialData = std::vector<LeaguePartialProgressData>{first, second};
        TournamentDataHelper::SetPersistedData(record);
    }
    ~LeagueApp() {
        engine::Statics::ResetAll();
        engine::Paths::SetDataDirOverride({});
        std::error_code ec;
        fs::remove_all(_dir, ec);
    }

private:
    fs::path _dir;
};

void BM_GetRankingsTrophyLeagueTwoSegments(benchmark::State& state) {
    LeagueApp app;
    // The data files are read once per run; the first board reads them.
    if (LeagueHelper::GetRankings(false).size() != 20) state.SkipWithError("the league data did not load");
    for (auto _ : state) benchmark::DoNotOptimize(LeagueHelper::GetRankings(true));
}
BENCHMARK(BM_GetRankingsTrophyLeagueTwoSegments);

// One fixed physics step with the most badges a participant gauge drops (25,
// a Starter or Rookie board), settled in their box.
void BM_BadgePhysicsStep(benchmark::State& state) {
    LeagueApp app;
    engine::GameObject* box = engine::GameObject::Create("Box");
    for (auto [x, y, w, h] : {std::array<float, 4>{0, -410, 880, 20}, std::array<float, 4>{-440, 0, 20, 1000},
                              std::array<float, 4>{440, 0, 20, 1000}}) {
        engine::GameObject* wall = engine::GameObject::Create("Wall", box->GetTransform());
        wall->GetTransform()->SetLocalPosition({x, y, 0});
        wall->AddComponent<engine::BoxCollider2D>()->size = {w, h};
    }
    for (int i = 0; i < 25; ++i) {
        engine::GameObject* badge = engine::GameObject::Create("Badge", box->GetTransform());
        badge->GetTransform()->SetLocalPosition({-330.0f + 27.0f * static_cast<float>(i), 300.0f + 7.0f * (i % 5), 0});
        badge->AddComponent<engine::CircleCollider2D>()->radius = 60;
        badge->AddComponent<engine::Rigidbody2D>();
    }
    for (int i = 0; i < 300; ++i) engine::Physics2D::Step();
    for (auto _ : state) engine::Physics2D::Step();
}
BENCHMARK(BM_BadgePhysicsStep);

}  // namespace
