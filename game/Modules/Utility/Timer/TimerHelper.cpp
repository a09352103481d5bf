#include "game/Modules/Utility/Timer/TimerHelper.h"

#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Statics.h"

namespace quorlin {
namespace {
struct State {
    bool initialized = false;
    engine::Event<> timerEvent;
    engine::Event<>::Handle phase;
    double nextTick = 0;
};
State& S() { return engine::StaticState<State>::Get(); }

void OnFrame() {
    State& s = S();
    if (engine::Clock::Time() < s.nextTick) return;
    // The next second starts now, not at the planned instant: a long frame
    // yields one tick, never a burst of catch-up ticks.
    s.nextTick = engine::Clock::Time() + 1.0;
    s.timerEvent.Invoke();
}
}  // namespace

void TimerHelper::Init() {
    State& s = S();
    if (s.initialized) return;
    s.initialized = true;
    s.nextTick = engine::Clock::Time() + 1.0;
    s.phase = engine::Application::Phase(engine::FramePhase::SecondTick).Subscribe(OnFrame);
}

bool TimerHelper::IsInitialized() { return S().initialized; }

TimerHelper::Subscription TimerHelper::RegisterToTimer(std::function<void()> action) {
    return S().timerEvent.Subscribe([action = std::move(action)] {
        // One failing countdown must not stop the others or the tick.
        try {
            if (action) action();
        } catch (const std::exception& e) {
            engine::Log::Exception(e, "one-second tick subscriber");
        } catch (...) {
            engine::Log::Error("one-second tick subscriber threw an unknown exception");
        }
    });
}

void TimerHelper::UnregisterFromTimer(Subscription& subscription) { subscription.Reset(); }

}  // namespace quorlin
