/*
 * Plays one current state and, during a cross-fade, a second one being faded to. Update first
 * tries transitions, then moves time forward and raises the clip events passed, then completes a
 * fade that has run its time. Play, CrossFade and transitions start states through Enter, which
 * refills a slot. Slots point at states inside the controller, so they are valid only while it is
 * held. _settled skips the transition search, so code that changes a parameter or the current
 * state must clear it.
 */
#include "engine/AnimatorStateMachine.h"

#include <cmath>

#include "engine/Log.h"

namespace engine {
namespace {
// Frame times are sums of doubles: an event this close ahead is due now.
constexpr double kEpsilon = 1e-6;
}  // namespace

AnimatorStateMachine::AnimatorStateMachine(std::string context) : _context(std::move(context)) {}

void AnimatorStateMachine::SetController(std::shared_ptr<const AnimatorController> controller) {
    _controller = std::move(controller);
    // The slots still point into the old controller here, so they must be replaced at once.
    Reset();
}

// Puts parameters back to their defaults and enters the default state. It raises that entry but no
// exit for the state it abandons, and leaves the speed as it is.
void AnimatorStateMachine::Reset() {
    _settled = false;
    _values.clear();
    _fading = false;
    _next = Playing();
    _current = Playing();
    if (!_controller) return;
    for (const auto& [name, value] : _controller->parameterDefaults) _values[name] = value;
    if (const AnimatorState* s = _controller->FindState(_controller->defaultState)) {
        Enter(_current, *s, 0);
        _onEnter.Invoke(_current.name);
    }
}

// Time is not wrapped, so a looping clip 2 s long reads 1.5 after 3 s. A state without length
// counts as finished, which lets an exit time of up to 1 hold at once.
float AnimatorStateMachine::Normalized(const Playing& p) {
    if (!p.state) return 0;
    if (p.length <= 0) return 1;
    return static_cast<float>(p.time / p.length);
}

float AnimatorStateMachine::CurrentNormalizedTime() const { return Normalized(_current); }
float AnimatorStateMachine::NextNormalizedTime() const { return _fading ? Normalized(_next) : 0; }
float AnimatorStateMachine::CurrentStateLength() const { return static_cast<float>(_current.length); }

bool AnimatorStateMachine::HasState(const std::string& state) const {
    return _controller && _controller->FindState(state);
}

float AnimatorStateMachine::GetClipLength(const std::string& clip) const {
    const AnimationClip* c = _controller ? _controller->FindClip(clip) : nullptr;
    if (!c) {
        Log::Warning(_context + ": no clip \"" + clip + "\"");
        return 0;
    }
    return c->length;
}

void AnimatorStateMachine::Enter(Playing& slot, const AnimatorState& state, float normalizedTime) {
    _settled = false;
    slot.name = state.name;
    slot.state = &state;
    slot.length = _controller->StateLength(state);
    slot.time = slot.length > 0 ? normalizedTime * slot.length : 0;
    // Tells Advance to include events exactly at the start time; without it an event at 0 would be
    // missed.
    slot.entered = true;
}

bool AnimatorStateMachine::Play(const std::string& state, float normalizedTime) {
    const AnimatorState* s = _controller ? _controller->FindState(state) : nullptr;
    if (!s) {
        Log::Warning(_context + ": no state \"" + state + "\" to play");
        return false;
    }
    // Names are copied before Enter overwrites the slot, and events go out last so that handlers
    // see the new state. Playing the current state again raises both its exit and its entry.
    const std::string left = _current.name;
    const std::string fadingTo = _fading ? _next.name : std::string();
    _fading = false;
    _next = Playing();
    Enter(_current, *s, normalizedTime);
    if (!left.empty()) _onExit.Invoke(left);
    if (!fadingTo.empty()) _onExit.Invoke(fadingTo);
    _onEnter.Invoke(_current.name);
    return true;
}

bool AnimatorStateMachine::CrossFade(const std::string& state, float seconds, float normalizedOffset) {
    const AnimatorState* s = _controller ? _controller->FindState(state) : nullptr;
    if (!s) {
        Log::Warning(_context + ": no state \"" + state + "\" to cross-fade to");
        return false;
    }
    if (_fading) {
        // A new fade replaces the running one; the state faded to so far becomes the source.
        const std::string abandoned = _current.name;
        // Fading A to B and then to C: A exits now, B keeps its play time as the source, and C
        // starts in the other slot.
        _current = _next;
        _settled = false;
        _fading = false;
        _onExit.Invoke(abandoned);
    }
    Begin(*s, seconds, normalizedOffset);
    return true;
}

// Without a fade time, or with nothing to fade from, the switch is immediate: exit, then entry.
// With a fade the entry is raised now and the old state's exit only when Update completes it.
void AnimatorStateMachine::Begin(const AnimatorState& target, float seconds, float normalizedOffset) {
    if (seconds <= 0 || !_current.state) {
        const std::string left = _current.name;
        Enter(_current, target, normalizedOffset);
        if (!left.empty()) _onExit.Invoke(left);
        _onEnter.Invoke(_current.name);
        return;
    }
    Enter(_next, target, normalizedOffset);
    _fading = true;
    _fadeElapsed = 0;
    _fadeDuration = seconds;
    _onEnter.Invoke(_next.name);
}

// Guards the setters. The getters read _values directly and answer 0 or false for a parameter that
// has no value.
bool AnimatorStateMachine::Known(const std::string& name, AnimatorParameterType type) const {
    if (!_controller) {
        Log::Warning(_context + ": no controller for parameter \"" + name + "\"");
        return false;
    }
    auto it = _controller->parameters.find(name);
    if (it == _controller->parameters.end()) {
        Log::Warning(_context + ": no parameter \"" + name + "\"");
        return false;
    }
    if (it->second != type) {
        Log::Warning(_context + ": parameter \"" + name + "\" is of another type");
        return false;
    }
    return true;
}

void AnimatorStateMachine::SetTrigger(const std::string& name) {
    _settled = false;
    if (Known(name, AnimatorParameterType::Trigger)) _values[name] = 1;
}
void AnimatorStateMachine::ResetTrigger(const std::string& name) {
    _settled = false;
    if (Known(name, AnimatorParameterType::Trigger)) _values[name] = 0;
}
void AnimatorStateMachine::SetBool(const std::string& name, bool value) {
    _settled = false;
    if (Known(name, AnimatorParameterType::Bool)) _values[name] = value ? 1.0f : 0.0f;
}
bool AnimatorStateMachine::GetBool(const std::string& name) const {
    auto it = _values.find(name);
    return it != _values.end() && it->second != 0;
}
void AnimatorStateMachine::SetFloat(const std::string& name, float value) {
    _settled = false;
    if (Known(name, AnimatorParameterType::Float)) _values[name] = value;
}
float AnimatorStateMachine::GetFloat(const std::string& name) const {
    auto it = _values.find(name);
    return it == _values.end() ? 0 : it->second;
}
void AnimatorStateMachine::SetInteger(const std::string& name, int value) {
    _settled = false;
    if (Known(name, AnimatorParameterType::Int)) _values[name] = static_cast<float>(value);
}
int AnimatorStateMachine::GetInteger(const std::string& name) const {
    return static_cast<int>(std::lround(GetFloat(name)));
}
bool AnimatorStateMachine::HasParameter(const std::string& name) const {
    return _controller && _controller->parameters.contains(name);
}

// The exit time and all conditions must hold together. The tolerance lets a normalized time of
// 0.9999995 pass an exit time of 1.
bool AnimatorStateMachine::Holds(const AnimatorTransition& t, const Playing& from) const {
    if (t.hasExitTime && Normalized(from) + kEpsilon < t.exitTime) return false;
    for (const AnimatorCondition& c : t.conditions) {
        const float v = GetFloat(c.parameter);
        using M = AnimatorCondition::Mode;
        bool ok = false;
        switch (c.mode) {
            case M::If: ok = v != 0; break;
            case M::IfNot: ok = v == 0; break;
            case M::Greater: ok = v > c.threshold; break;
            case M::Less: ok = v < c.threshold; break;
            case M::Equals: ok = v == c.threshold; break;
            case M::NotEqual: ok = v != c.threshold; break;
        }
        if (!ok) return false;
    }
    return true;
}

bool AnimatorStateMachine::TryTransitions() {
    if (!_controller || !_current.state || _fading || _settled) return false;
    auto take = [this](const AnimatorTransition& t) {
        // Triggers are spent by the transition that used them.
        for (const AnimatorCondition& c : t.conditions) {
            // Cleared before Begin raises its events, so that a trigger set again by a handler is
            // not lost.
            auto type = _controller->parameters.find(c.parameter);
            if (type != _controller->parameters.end() && type->second == AnimatorParameterType::Trigger)
                _values[c.parameter] = 0;
        }
        if (const AnimatorState* target = _controller->FindState(t.to)) Begin(*target, t.duration, t.offset);
    };
    // Transitions from any state come before the state's own, and in each list the first that
    // holds wins.
    for (const AnimatorTransition& t : _controller->anyStateTransitions) {
        if (t.to == _current.name && !t.canTransitionToSelf) continue;
        if (Holds(t, _current)) {
            take(t);
            return true;
        }
    }
    bool timed = false;
    for (const AnimatorTransition& t : _current.state->transitions) {
        if (Holds(t, _current)) {
            take(t);
            return true;
        }
        timed = timed || t.hasExitTime;
    }
    // None holds. Without an exit time the answer depends only on the
    // parameters and the state, so it stands until one of them changes.
    for (const AnimatorTransition& t : _controller->anyStateTransitions) timed = timed || t.hasExitTime;
    // An exit time can come due through the passing of time alone, so one such transition keeps
    // the search from being skipped.
    _settled = !timed;
    return false;
}

// Moves one slot and raises the events in the stretch just passed, without its start (except right
// after entry) and with its end. For a looping clip of length 1 with an event at 0.25, a step from
// 0.9 to 1.3 searches loops 0 and 1: 0.25 lies before the stretch and 1.25 inside it, so the event
// is raised once.
void AnimatorStateMachine::Advance(Playing& slot, double dt) {
    if (!slot.state) return;
    const double before = slot.time;
    const bool includeStart = slot.entered;
    slot.entered = false;
    slot.time += dt * _speed * slot.state->speed;
    const AnimationClip* clip = _controller->FindClip(slot.state->clip);
    if (!clip || clip->events.empty() || !onEvent) return;
    // Events of every loop passed since the last update (once for a clip that does not loop).
    const double len = slot.length;
    const int firstLoop = (clip->loop && len > 0) ? static_cast<int>(std::floor(before / len)) : 0;
    // With length 1 and time 0.9999999, the tolerance makes an event at 0 of the next loop due
    // now. The next step does not repeat it, as 1 is not greater than 0.9999999 plus the
    // tolerance.
    const int lastLoop = (clip->loop && len > 0) ? static_cast<int>(std::floor((slot.time + kEpsilon) / len)) : 0;
    const std::string name = slot.name;
    for (int loop = firstLoop; loop <= lastLoop; ++loop) {
        for (const AnimationEvent& e : clip->events) {
            const double at = loop * len + e.time;
            const bool passed = includeStart ? at + kEpsilon >= before : at > before + kEpsilon;
            if (passed && at <= slot.time + kEpsilon) {
                const AnimationEvent copy = e;
                onEvent(copy);
                // A handler may have played another state: the rest of this clip is no longer due.
                if (slot.name != name || !slot.state) return;
            }
        }
    }
}

void AnimatorStateMachine::Update(double deltaSeconds) {
    if (!_controller || !_current.state) return;
    // Transitions are tried before time moves, so an exit time reached in this step is acted on at
    // the next Update.
    TryTransitions();
    if (_fading) {
        Advance(_current, deltaSeconds);
        // A clip event handler may have called Play, which ends the fade and clears _next.
        if (!_fading) return;
        Advance(_next, deltaSeconds);
        if (!_fading) return;
        // Fade time follows the machine's speed but not the states' own: at speed 2, a fade of 0.2
        // s ends after 0.1 s.
        _fadeElapsed += deltaSeconds * _speed;
        if (_fadeElapsed + kEpsilon >= _fadeDuration) {
            const std::string left = _current.name;
            _current = _next;
            _settled = false;
            _next = Playing();
            _fading = false;
            // Raised after the slots are in order, so the handler finds the former target as the
            // current state.
            _onExit.Invoke(left);
        }
    } else {
        Advance(_current, deltaSeconds);
    }
}

}  // namespace engine
