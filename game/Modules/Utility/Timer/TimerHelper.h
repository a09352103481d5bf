#pragma once
#include <functional>

#include "engine/Component.h"
#include "engine/Event.h"

namespace quorlin {

// The one-second tick every countdown of the game hangs on, run by the
// component of the persistent "TimerHelper" object. It runs on game time: one
// call per second at most, a period is never shorter than a second (the tick
// comes on the first frame after the second has passed, so it drifts behind
// the wall clock), nothing ticks while the application is paused and missed
// seconds are not made up. Subscribers that count real time re-derive it from
// stored end times.
class TimerHelper : public engine::Component {
public:
    // The subscription is the identity: the same action registered twice runs
    // twice, and unregistering (or dropping) one handle removes that one.
    using Subscription = engine::Event<>::Handle;

    // Start-up hook, after the first scene has loaded: creates the runner once.
    static void Init();
    static bool IsInitialized();

    // May be called before Init; the action is called from the first tick on.
    // An action that throws is logged and the others still run.
    [[nodiscard]] static Subscription RegisterToTimer(std::function<void()> action);
    static void UnregisterFromTimer(Subscription& subscription);

protected:
    // The first tick comes one second of game time after the runner wakes.
    void Awake() override;
    void OnDestroy() override;

private:
    void OnFrame();

    double _nextTick = 0;
    engine::Event<>::Handle _phase;
};

}  // namespace quorlin
