#include "game/Modules/Utils/NuboLogHandler.h"

#include "engine/Log.h"
#include "engine/Statics.h"

namespace quorlin {
namespace {
struct State {
    bool installed = false;
};
State& S() { return engine::StaticState<State>::Get(); }
}  // namespace

void NuboLogHandler::Init() {
    if (S().installed) return;
    S().installed = true;
    engine::Log::SetEchoLevel(engine::LogLevel::Error);
}

}  // namespace quorlin
