#include "game/Modules/Utility/Timer/TimerHelper.h"

#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Statics.h"

namespace quorlin {
namespace {
struct State {
    bool initialized = false;
    engine::Event<> timerEvent;
};
State& S() { return engine::StaticState<State>::Get(); }
}  // namespace

void TimerHelper::Init() {
    State& s = S();
    if (s.initialized) return;
    s.initialized = true;
    engine::GameObject* runner = engine::GameObject::Create("TimerHelper");
    engine::GameObject::DontDestroyOnLoad(runner);
    runner->AddComponent<TimerHelper>();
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

void TimerHelper::Awake() {
    _nextTick = engine::Clock::Time() + 1.0;
    // The tick has its own step of the frame, after routines and tweens.
    _phase = engine::Application::Phase(engine::FramePhase::SecondTick).Subscribe([this] { OnFrame(); });
}

void TimerHelper::OnDestroy() { _phase.Reset(); }

void TimerHelper::OnFrame() {
    if (!IsActiveAndEnabled() || engine::Clock::Time() < _nextTick) return;
    // The next second starts now, not at the planned instant: a long frame
    // yields one tick, never a burst of catch-up ticks.
    _nextTick = engine::Clock::Time() + 1.0;
    S().timerEvent.Invoke();
}

}  // namespace quorlin
