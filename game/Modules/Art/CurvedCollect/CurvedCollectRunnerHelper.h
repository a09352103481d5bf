#pragma once
#include <memory>

#include "engine/Routine.h"
#include "game/Modules/Utility/SceneHandler/SceneType.h"

namespace engine {
class GameObject;
}

namespace quorlin {

class CurvedCollectData;
class CurvedCollectRunner;

// The one shared canvas on which fly-to-target animations run: the built-in
// template "CurvedCollectCanvas", placed in front of the main camera on the
// sorting layer "Collect". Made on first use, removed at every scene unload
// (which ends the animations still under way), made again on the next use.
class CurvedCollectRunnerHelper {
public:
    static engine::GameObject* RunnerObj();
    static CurvedCollectRunner* GetRunner();
    static engine::RoutineHandle RunRoutine(engine::Routine routine, const std::shared_ptr<CurvedCollectData>& data);
    static void KillRoutine(engine::RoutineHandle handle, const std::shared_ptr<CurvedCollectData>& data);
    static void RemoveRunner(SceneType sceneType);

    // The running animations are kept here until their last object settled.
    static void Track(const std::shared_ptr<CurvedCollectData>& data);
    static void Untrack(const CurvedCollectData* data);
    static void OnRunnerDestroyed(CurvedCollectRunner* runner);

private:
    static void InterruptAll();
};

}  // namespace quorlin
