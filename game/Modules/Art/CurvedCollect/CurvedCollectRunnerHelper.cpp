/*
 * Keeps one shared canvas with its runner component and a list of the animations under way.
 * RunRoutine puts a record on the list and starts its routine on the runner, which is created on
 * demand; Untrack takes the record off again. A scene unload or the runner's destruction
 * interrupts whatever is still listed. All of this works on a single static state, so callbacks
 * that start or end animations change the same list.
 */
#include "game/Modules/Art/CurvedCollect/CurvedCollectRunnerHelper.h"

#include <algorithm>
#include <vector>

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "engine/Templates.h"
#include "game/Modules/Art/CurvedCollect/CurvedCollectData.h"
#include "game/Modules/Art/CurvedCollect/CurvedCollectRunner.h"
#include "game/Modules/Utility/SceneHandler/SceneHandler.h"

namespace quorlin {
namespace {
struct State {
    engine::Tracked<engine::GameObject> _runnerObjInternal;
    engine::Tracked<CurvedCollectRunner> runner;
    engine::Event<SceneType>::Handle unloadSubscription;
    // Shared ownership keeps a record alive while it is listed, even if its starter has let go of
    // it.
    std::vector<std::shared_ptr<CurvedCollectData>> running;
};

State& S() {
    State& s = engine::StaticState<State>::Get();
    // Checked on each access, so the unload subscription is in place before a runner or record is
    // stored, and is made again if it was disconnected.
    if (!s.unloadSubscription.Connected())
        s.unloadSubscription = SceneHandler::OnSceneUnload().Subscribe(&CurvedCollectRunnerHelper::RemoveRunner);
    return s;
}

}  // namespace

// Ends every animation still under way; their callbacks may start new ones,
// which then run on a new runner.
void CurvedCollectRunnerHelper::InterruptAll() {
    if (!engine::StaticState<State>::Exists()) return;
    // The list is moved out before the loop because an interrupted record may change it through
    // Track or Untrack. The local copy also keeps each record alive until the loop ends.
    auto running = std::move(S().running);
    S().running.clear();
    for (const auto& data : running) data->Interrupt();
}

engine::GameObject* CurvedCollectRunnerHelper::RunnerObj() {
    State& s = S();
    // An object already marked for destruction counts as gone, so new animations are not placed on
    // a dying canvas.
    if (engine::GameObject* existing = s._runnerObjInternal.Get(); existing && !existing->IsBeingDestroyed())
        return existing;
    engine::GameObject* go = engine::Templates::Instantiate("CurvedCollectCanvas");
    auto* canvas = go->GetComponent<engine::Canvas>();
    if (!canvas) {
        engine::Log::Error("CurvedCollectCanvas has no canvas at its root; one is added");
        canvas = go->AddComponent<engine::Canvas>();
    }
    canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(engine::Camera::Main());
    canvas->SetSortingLayerName("Collect");
    canvas->SetSortingOrder(15);
    canvas->SetPlaneDistance(8);
    s._runnerObjInternal = go;
    s.runner = go->AddComponent<CurvedCollectRunner>();
    return go;
}

CurvedCollectRunner* CurvedCollectRunnerHelper::GetRunner() {
    RunnerObj();
    return S().runner.Get();
}

engine::RoutineHandle CurvedCollectRunnerHelper::RunRoutine(engine::Routine routine,
                                                            const std::shared_ptr<CurvedCollectData>& data) {
    Track(data);
    CurvedCollectRunner* runner = GetRunner();
    if (!runner) {
        engine::Log::Error("Curved Collect has no runner");
        return {};
    }
    return runner->StartRoutine(std::move(routine));
}

// Without a live runner the routine is stopped through the engine directly. The Exists test keeps
// a late call from creating the static state anew just to find no runner.
void CurvedCollectRunnerHelper::KillRoutine(engine::RoutineHandle handle, const std::shared_ptr<CurvedCollectData>&) {
    if (CurvedCollectRunner* runner = engine::StaticState<State>::Exists() ? S().runner.Get() : nullptr)
        runner->StopRoutine(handle);
    else
        engine::Routines::Stop(handle);
}

void CurvedCollectRunnerHelper::RemoveRunner(SceneType) {
    InterruptAll();
    State& s = S();
    engine::GameObject* go = s._runnerObjInternal.Get();
    // Both references are cleared before the object is destroyed, so the next RunnerObj call
    // builds a new canvas.
    s._runnerObjInternal = {};
    s.runner = {};
    if (go) engine::GameObject::Destroy(go);
}

void CurvedCollectRunnerHelper::Track(const std::shared_ptr<CurvedCollectData>& data) {
    auto& running = S().running;
    // Tracking is idempotent: a record that starts several routines is listed once, and one
    // Untrack removes it.
    if (std::find(running.begin(), running.end(), data) == running.end()) running.push_back(data);
}

void CurvedCollectRunnerHelper::Untrack(const CurvedCollectData* data) {
    if (!engine::StaticState<State>::Exists()) return;
    auto& running = S().running;
    // The record may be dropped by this very erase: the caller must not use it after.
    auto it = std::find_if(running.begin(), running.end(), [data](const auto& d) { return d.get() == data; });
    if (it != running.end()) {
        // Holding the record until the block ends delays its possible destruction until erase has
        // finished, so its destructor cannot meet a half-changed list.
        auto keep = std::move(*it);
        running.erase(it);
    }
}

void CurvedCollectRunnerHelper::OnRunnerDestroyed(CurvedCollectRunner* runner) {
    if (!engine::StaticState<State>::Exists()) return;
    // A late notice from an old runner is ignored once a new one is stored, which spares the new
    // runner's animations. The second test covers a reference already emptied, as after
    // RemoveRunner.
    if (S().runner.Get() == runner || !S().runner) InterruptAll();
}

}  // namespace quorlin
