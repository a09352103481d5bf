#include "game/Modules/Utils/GeneralCoroutineRunner.h"

#include <memory>

#include "engine/Statics.h"

namespace quorlin {
namespace {
struct State {
    std::unique_ptr<GeneralCoroutineRunnerInstance> instance;
};
State& S() { return engine::StaticState<State>::Get(); }
}  // namespace

GeneralCoroutineRunnerInstance& GeneralCoroutineRunner::Instance() {
    State& s = S();
    if (!s.instance) s.instance = std::make_unique<GeneralCoroutineRunnerInstance>();
    return *s.instance;
}

engine::RoutineHandle GeneralCoroutineRunner::Run(engine::Routine routine) { return Instance().Run(std::move(routine)); }
bool GeneralCoroutineRunner::TryStop(engine::RoutineHandle routine) { return Instance().TryStop(routine); }

}  // namespace quorlin
