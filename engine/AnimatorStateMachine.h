#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/AnimatorController.h"
#include "engine/Event.h"

namespace engine {

// The running side of an animator controller, apart from any object: the
// current state and its time, parameters, transitions and cross-fades, and
// the clip events that come due. The Animator component drives one per
// animated object; tests can drive one directly.
//
// Each Update first takes the transitions whose conditions hold (any-state
// transitions before the state's own, one per update; a trigger stays set
// until a transition uses it), then advances the playing states and reports
// the events whose time was passed. A cross-fade plays both states until it
// ends; only then does the target become the current state.
class AnimatorStateMachine {
public:
    // `context` names the owner in log messages.
    explicit AnimatorStateMachine(std::string context = "Animator");

    // Enters the controller's default state with the parameters at their defaults.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* Controller() const { return _controller.get(); }
    void Reset();

    void Update(double deltaSeconds);

    // Jump to a state, optionally at a normalized time (0 = its start).
    // Unknown states are logged and change nothing.
    bool Play(const std::string& state, float normalizedTime = 0);
    // Blend into a state over `seconds`, starting it at `normalizedOffset`.
    bool CrossFade(const std::string& state, float seconds, float normalizedOffset = 0);

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    bool HasParameter(const std::string& name) const;

    const std::string& CurrentState() const { return _current.name; }
    bool IsInState(const std::string& state) const { return _current.name == state; }
    // Time of the current state over its clip length (past 1 once it has played
    // through, counting loops); 1 for a state without a clip.
    float CurrentNormalizedTime() const;
    float CurrentStateLength() const;
    bool IsInTransition() const { return _fading; }
    const std::string& NextState() const { return _next.name; }
    float NextNormalizedTime() const;
    bool HasState(const std::string& state) const;
    float GetClipLength(const std::string& clip) const;  // 0 (logged) for an unknown clip

    void SetSpeed(float speed) { _speed = speed; }
    float Speed() const { return _speed; }

    // Raised with the state's name.
    Event<const std::string&>& OnStateEnter() { return _onEnter; }
    Event<const std::string&>& OnStateExit() { return _onExit; }
    // Clip events, in time order.
    std::function<void(const AnimationEvent&)> onEvent;

private:
    struct Playing {
        std::string name;
        const AnimatorState* state = nullptr;
        double time = 0;       // seconds into the state
        double length = 0;     // of its clip
        bool entered = false;  // no update since it was entered: events at its start time are due
    };

    bool Known(const std::string& name, AnimatorParameterType type) const;
    bool Holds(const AnimatorTransition& t, const Playing& from) const;
    bool TryTransitions();
    void Begin(const AnimatorState& target, float seconds, float normalizedOffset);
    void Enter(Playing& slot, const AnimatorState& state, float normalizedTime);
    void Advance(Playing& slot, double dt);
    static float Normalized(const Playing& p);

    std::string _context;
    std::shared_ptr<const AnimatorController> _controller;
    Playing _current;
    Playing _next;
    bool _fading = false;
    double _fadeElapsed = 0;
    double _fadeDuration = 0;
    float _speed = 1;
    std::map<std::string, float> _values;
    // No transition held at the last look, none waits for an exit time, and
    // neither a parameter nor the state has changed since: the next look
    // would find the same.
    bool _settled = false;
    Event<const std::string&> _onEnter;
    Event<const std::string&> _onExit;
};

}  // namespace engine
