/*
 * Runs actions after a delay, after some frames or on every frame, as coroutines on one lazily
 * created runner object. Delayed actions each get their own routine, while per-frame actions share
 * a list that a single endless routine walks.
 */
#include "game/Modules/Utils/RoutineHelper.h"

#include <memory>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Statics.h"

namespace quorlin {
namespace {
struct State {
    engine::Tracked<RoutineRunner> runner;
    // Null until the first registration, which also marks that the per-frame routine has not been
    // started.
    std::unique_ptr<std::vector<std::function<void()>>> timerActions;
};
State& S() { return engine::StaticState<State>::Get(); }

engine::Routine AfterDelay(std::function<void()> action, double seconds) {
    co_await engine::WaitForSeconds(seconds);
    if (action) action();
}

engine::Routine AfterFrames(std::function<void()> action, int frames) {
    co_await engine::WaitFrames(frames);
    if (action) action();
}

engine::Routine EveryFrame() {
    for (;;) {
        // Waiting comes first, so a new registration is not called inside RegisterToTimer itself.
        co_await engine::NextFrame{};
        // By index: an action may register another one while the list runs.
        for (size_t i = 0; i < S().timerActions->size(); ++i) {
            // A copy, because an action that registers another can make the vector reallocate and
            // move the function being run. The size is read again each pass, so the newcomer
            // already runs in this frame.
            auto action = (*S().timerActions)[i];
            if (action) action();
        }
    }
}
}  // namespace

RoutineRunner& RoutineHelper::RunnerObj() {
    State& s = S();
    if (!s.runner) {
        // Kept across scene loads; made again when something destroyed it.
        engine::GameObject* object = engine::GameObject::Create("RoutineRunner");
        engine::GameObject::DontDestroyOnLoad(object);
        s.runner = object->AddComponent<RoutineRunner>();
    }
    return *s.runner.Get();
}

void RoutineHelper::RunAfterDelay(std::function<void()> action, float conversionDataTimeout) {
    RunnerObj().StartRoutine(AfterDelay(std::move(action), conversionDataTimeout));
}

void RoutineHelper::DoWithFrameDelay(int frameDelay, std::function<void()> action) {
    // Runs without touching the runner, so none is created for it.
    if (frameDelay <= 0) {
        if (action) action();
        return;
    }
    RunnerObj().StartRoutine(AfterFrames(std::move(action), frameDelay));
}

void RoutineHelper::RegisterToTimer(std::function<void()> action) {
    State& s = S();
    const bool first = !s.timerActions;
    if (first) s.timerActions = std::make_unique<std::vector<std::function<void()>>>();
    s.timerActions->push_back(std::move(action));
    // Only the first registration starts the loop, and after the list exists, since the loop
    // dereferences it. A second loop would call each action twice a frame.
    if (first) RunnerObj().StartRoutine(EveryFrame());
}

}  // namespace quorlin
