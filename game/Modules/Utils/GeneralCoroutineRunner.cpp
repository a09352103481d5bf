/*
 * Creates one runner component on demand, on an object that outlives scene changes, and forwards
 * starting and stopping of routines to it.
 */
#include "game/Modules/Utils/GeneralCoroutineRunner.h"

#include <memory>

#include "engine/GameObject.h"
#include "engine/Statics.h"

namespace quorlin {
namespace {
struct State {
    engine::Tracked<GeneralCoroutineRunnerInstance> instance;
};
State& S() { return engine::StaticState<State>::Get(); }
}  // namespace

// Ask again for each use instead of keeping the reference: after the object is destroyed, the next
// call builds another runner.
GeneralCoroutineRunnerInstance& GeneralCoroutineRunner::Instance() {
    State& s = S();
    if (!s.instance) {
        // Kept across scene loads; made again when something destroyed it.
        engine::GameObject* object = engine::GameObject::Create("GeneralCoroutineRunnerInstance");
        engine::GameObject::DontDestroyOnLoad(object);
        s.instance = object->AddComponent<GeneralCoroutineRunnerInstance>();
    }
    return *s.instance.Get();
}

engine::RoutineHandle GeneralCoroutineRunner::Run(engine::Routine routine) {
    return Instance().Run(std::move(routine));
}
// Goes through Instance() as well, so even a stop with an empty handle can create the runner.
bool GeneralCoroutineRunner::TryStop(engine::RoutineHandle routine) { return Instance().TryStop(routine); }

}  // namespace quorlin
