#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/MainThreadDispatcher.h"
#include "engine/Paths.h"
#include "engine/Statics.h"
#include "game/Modules/Feature/Multiplier/MultiplierManager.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "game/Modules/Utility/Level/LevelAddressableHelper.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/SceneHandler/SceneHandler.h"

// What the reward multiplier costs when no level of the index is of another
// type than Normal: the search for the first such level reads all 999 level
// rows and finds nothing. Within a scene that answer is kept; each scene
// change searches again.
namespace {
namespace fs = std::filesystem;
using namespace quorlin;

class MultiplierApp {
public:
    MultiplierApp() {
        _dir = fs::temp_directory_path() / ("quorlin-bench-multiplier-" + std::to_string(::getpid()));
        fs::remove_all(_dir);
        fs::create_directories(_dir);
        engine::MainThreadDispatcher::Clear();
        engine::Statics::ResetAll();
        engine::Paths::SetDataDirOverride(_dir);
        engine::Log::SetEchoToStderr(false);
        engine::Clock::UseManual(1767873600);
        ConfigSystem::AddConfigValueProvider([](ConfigKey key) -> std::optional<std::string> {
            switch (key) {
                case ConfigKey::LevelTypeMultiplierEnabled: return "true";
                case ConfigKey::LevelTypeMultiplierOpenLevel: return "1";
                case ConfigKey::WinStreakMultiplierEnabled: return "false";
                case ConfigKey::X2Multiplier_OpenLevel: return "2147483647";
                default: return std::nullopt;
            }
        });
        LevelsInfoData info;
        info.LevelCount = 999;
        info.LoopStartLevel = 1;
        for (int i = 1; i <= 999; ++i)
            info.LevelsInfo.push_back({i, 1, LevelType::Normal, {RewardData(InventoryItemType::Currency1, 10)}});
        LevelAddressableHelper::SetLevelsInfo(std::move(info));
        LevelHelper::SetLevelIndex(40);
        MultiplierManager::Init();
    }
    ~MultiplierApp() {
        engine::Statics::ResetAll();
        engine::Paths::SetDataDirOverride({});
        std::error_code ec;
        fs::remove_all(_dir, ec);
    }

private:
    fs::path _dir;
};

// Every call after a scene change: the full fruitless search.
void BM_TotalMultiplierAfterSceneChange(benchmark::State& state) {
    MultiplierApp app;
    for (auto _ : state) {
        SceneHandler::TestSeam::RaiseSceneUnload(SceneType::Menu);
        benchmark::DoNotOptimize(MultiplierManager::GetTotalMultiplier());
    }
}
BENCHMARK(BM_TotalMultiplierAfterSceneChange);

// Calls within one scene: the fruitless answer is kept.
void BM_TotalMultiplierWithinAScene(benchmark::State& state) {
    MultiplierApp app;
    benchmark::DoNotOptimize(MultiplierManager::GetTotalMultiplier());
    for (auto _ : state) benchmark::DoNotOptimize(MultiplierManager::GetTotalMultiplier());
}
BENCHMARK(BM_TotalMultiplierWithinAScene);

}  // namespace
