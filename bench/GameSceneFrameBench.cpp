/*
 * Times one engine tick at a fixed 1/60 s while a passenger walks on level 26. Setup resets the
 * engine's global state, points it at an empty temporary folder and pumps frames by hand until the
 * asynchronous loads have answered, then builds the game scene from the level text. The timed loop
 * ticks that scene and, whenever nobody is moving, starts the longest legal walk with the timer
 * paused. That keeps idle frames out of the figure.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/MainThreadDispatcher.h"
#include "engine/Paths.h"
#include "engine/SceneManager.h"
#include "engine/Statics.h"
#include "game/Game/BoardRules.h"
#include "game/Game/GameManager.h"
#include "game/Game/LevelBoard.h"
#include "game/Game/Move.h"
#include "game/Game/Person.h"
#include "game/Modules/GameScenes.h"
#include "game/Modules/StartupHookRunner.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "game/Modules/Utility/Initializer/Initializer.h"
#include "game/Modules/Utility/Level/LevelAddressableHelper.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/RemoteContent/RemoteContentSystem.h"

namespace {

using namespace quorlin;

constexpr int kLargestShippedLevel = 26;  // 12 rows x 6 columns, 7 passengers
constexpr double kFrame = 1.0 / 60.0;

void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::Application::Tick(kFrame);
}

// The longest walk any passenger can start now; false when none can.
bool StartLongestWalk(GameManager& gm) {
    LevelBoard& board = *gm.Board();
    std::optional<BoardRules::Walk> best;
    // Starting from 0 means a walk whose path has no steps is never chosen, and the strict
    // comparison below keeps the first of several equally long walks.
    size_t bestSteps = 0;
    for (const BoardRules::Walk& walk : BoardRules::LegalWalks(board.State())) {
        const size_t steps = BoardRules::FindPath(board.State(), walk.person, walk.to).walk.size();
        if (steps > bestSteps) best = walk, bestSteps = steps;
    }
    if (!best) return false;
    // The rules name a passenger by index, so this relies on People() having the same order as the
    // people in State().
    Person* person = board.People()[static_cast<size_t>(best->person)];
    gm.GetComponent<Move>()->MovePerson(*person, best->to);
    return true;
}

bool AnyWalking(GameManager& gm) {
    for (Person* p : gm.Board()->People())
        if (p->IsMoving) return true;
    return false;
}

// One frame of the Game scene (input tick, timer routine, walk tweens,
// passengers' animators) while a passenger walks on the largest shipped level.
void BM_GameSceneFrameDuringAWalkOnTheLargestLevel(benchmark::State& state) {
    const auto dataDir = std::filesystem::temp_directory_path() / "quorlin-bench-game-scene";
    // The folder name is fixed and the library may call this function several times while it
    // settles the iteration count, so each call first clears what an earlier one left.
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    engine::MainThreadDispatcher::Clear();
    engine::Statics::ResetAll();
    engine::Paths::SetDataDirOverride(dataDir);
    engine::Log::SetEchoToStderr(false);
    engine::Clock::UseManual(1767614400);

    StartupHookRunner::RunBeforeFirstScene();
    Initializer::Initialize([] {});
    for (int i = 0; i < 30 && !Initializer::IsInitCompleted(InitializableType::Config); ++i) Frames(1);
    ConfigSystem::AddConfigValueProvider([](ConfigKey key) -> std::optional<std::string> {
        if (key == ConfigKey::CatalogVersion) return R"({"CatalogDictionary": {}})";
        // Moves enough for every walk the benchmark starts.
        if (key == ConfigKey::MoveCountOverrides)
            return R"({"moveCountOverrides": [{"level": "26", "moveCount": 1000000}]})";
        return std::nullopt;
    });
    engine::SceneManager::LoadScene("Initial");
    Frames(1);
    StartupHookRunner::RunAfterFirstScene();
    bool ready = false;
    RemoteContentSystem content;
    content.Initialize([&ready](InitializableType) { ready = true; });
    // Callbacks arrive while frames are ticked, so each wait pumps frames, with a cap so that a
    // load that never answers cannot hang the run.
    for (int i = 0; i < 10 && !ready; ++i) Frames(1);
    std::optional<std::string> text;
    LevelAddressableHelper::LoadAddressable("MainLevels1/level26.txt",
                                            [&text](std::optional<std::string> t) { text = std::move(t); });
    for (int i = 0; i < 10 && !text; ++i) Frames(1);
    // A callback that delivers no text leaves the optional empty, so that case uses up all ten
    // frames and ends here too.
    if (!text || text->empty()) return state.SkipWithError("the largest shipped level did not load");

    // The index and the level text are both set before BuildGame, and one frame passes before the
    // manager is looked up.
    LevelHelper::SetLevelIndex(kLargestShippedLevel);
    LevelAddressableHelper::SetLevelDataString(*text);
    GameScenes::BuildGame();
    Frames(1);
    GameManager* gm = GameManager::instance();
    if (!gm || !gm->Board()->IsLoaded()) return state.SkipWithError("the level controller did not start");
    state.counters["rows"] = gm->Board()->RowMax();
    state.counters["passengers"] = static_cast<double>(gm->Board()->People().size());

    for (auto _ : state) {
        // This scan runs with the timer on, so its small cost is part of every measured frame;
        // only the path searches and the start of a walk are paused out.
        if (!AnyWalking(*gm)) {
            state.PauseTiming();
            const bool started = !gm->IsLevelEnded() && StartLongestWalk(*gm);
            state.ResumeTiming();
            // Checked after ResumeTiming, so the timer is running again before the loop is left.
            if (!started) {
                state.SkipWithError("no walk could start");
                break;
            }
        }
        engine::Application::Tick(kFrame);
    }
    engine::Statics::ResetAll();
    engine::Paths::SetDataDirOverride({});
    std::filesystem::remove_all(dataDir);
}
BENCHMARK(BM_GameSceneFrameDuringAWalkOnTheLargestLevel);

}  // namespace
