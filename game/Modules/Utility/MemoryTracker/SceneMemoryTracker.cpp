/*
 * Keeps one FpsCounter per scene and saves its figures when the scene unloads. Loading creates the
 * counter; unloading copies its data into the static state, then stops and frees it.
 * GetSceneMemoryData reads that saved copy, so it reports the last finished scene and not the
 * running one.
 */
#include "game/Modules/Utility/MemoryTracker/SceneMemoryTracker.h"

#include <memory>
#include <optional>

#include "engine/Statics.h"
#include "game/Modules/Utility/MemoryTracker/FpsCounter.h"
#include "game/Modules/Utility/SceneHandler/SceneHandler.h"

namespace quorlin {
namespace {
struct State {
    std::unique_ptr<FpsCounter> fpsCounter;
    std::optional<FpsData> fpsData;
    engine::Subscriptions scenes;
};
State& S() { return engine::StaticState<State>::Get(); }
}  // namespace

void SceneMemoryTracker::Init() {
    State& s = S();
    s.scenes.Clear();
    s.scenes.Add(
        SceneHandler::OnSceneLoad().Subscribe([](SceneType) { S().fpsCounter = std::make_unique<FpsCounter>(); }));
    s.scenes.Add(SceneHandler::OnSceneUnload().Subscribe([](SceneType) {
        // An unload with no counter running leaves the figures of the earlier scene in place.
        if (!S().fpsCounter) return;
        // The data must be taken before reset, which destroys the counter.
        S().fpsData = S().fpsCounter->Data();
        S().fpsCounter->Stop();
        S().fpsCounter.reset();
    }));
}

void SceneMemoryTracker::GetSceneMemoryData(ParameterDictionary& analyticsData) {
    const std::optional<FpsData>& data = S().fpsData;
    analyticsData.Set("average_fps", data ? data->AverageFps : -1);
    analyticsData.Set("minimum_fps", data ? data->MinimumFps : -1);
}

}  // namespace quorlin
