#include "game/Modules/Utils/NUBOMainThreadDispatcher.h"

#include "engine/Log.h"
#include "engine/MainThreadDispatcher.h"
#include "engine/Statics.h"

namespace quorlin {
namespace {
// Main thread only: ExecuteOnMainThread must not touch it, since module states
// are created lazily and are not guarded.
struct State {
    bool initialized = false;
};
State& S() { return engine::StaticState<State>::Get(); }
}  // namespace

void NUBOMainThreadDispatcher::Initialize() {
    // The engine's dispatcher step drains the queue every frame; the flag only
    // keeps a second call a no-op.
    S().initialized = true;
}

bool NUBOMainThreadDispatcher::IsInitialized() { return S().initialized; }

void NUBOMainThreadDispatcher::ExecuteOnMainThread(std::function<void()> action) {
    if (!action) {
        engine::Log::Warning("Trying to execute null action");
        return;
    }
    engine::MainThreadDispatcher::Post(std::move(action));
}

}  // namespace quorlin
