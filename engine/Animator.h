#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/AnimatorStateMachine.h"
#include "engine/Component.h"

namespace engine {

// Plays an object's animation states from its controller asset. Clip events
// call the handlers registered on the object (AnimationEvents); state entry
// and exit are events for state behaviours. State changes, parameters and
// queries are those of AnimatorStateMachine; missing states and parameters
// are logged, never fatal.
//
// Time advances in the Update phase on scaled time, or on unscaled time with
// SetUnscaledTime (screens that must animate while the game stands still).
// Like a phone engine's animator, it starts over in its default state when
// its object becomes active again.
class Animator : public Component {
public:
    Animator();

    // A built-in resource path ("Animators/Person"); loaded once and shared.
    void SetController(const std::string& resourcePath);
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::string& GetControllerPath() const { return _controllerPath; }
    const AnimatorController* GetController() const { return _machine.Controller(); }

    void Play(const std::string& state, float normalizedTime = 0);
    void CrossFade(const std::string& state, float seconds, float normalizedOffset = 0);
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const { return _machine.GetBool(name); }
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const { return _machine.GetFloat(name); }
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const { return _machine.GetInteger(name); }

    const std::string& GetCurrentStateName() const { return _machine.CurrentState(); }
    bool IsInState(const std::string& state) const { return _machine.IsInState(state); }
    float GetCurrentNormalizedTime() const { return _machine.CurrentNormalizedTime(); }
    float GetCurrentStateLength() const { return _machine.CurrentStateLength(); }
    bool IsInTransition() const { return _machine.IsInTransition(); }
    const std::string& GetNextStateName() const { return _machine.NextState(); }
    bool HasState(const std::string& state) const { return _machine.HasState(state); }
    float GetClipLength(const std::string& clip) const { return _machine.GetClipLength(clip); }

    float GetSpeed() const { return _machine.Speed(); }
    void SetSpeed(float speed) { _machine.SetSpeed(speed); }
    bool GetUnscaledTime() const { return _unscaled; }
    void SetUnscaledTime(bool unscaled) { _unscaled = unscaled; }

    Event<const std::string&>& OnStateEnter() { return _onEnter; }
    Event<const std::string&>& OnStateExit() { return _onExit; }

    // {"controller": "Animators/Person" or an inline controller object,
    //  "speed": 1, "updateMode": "Normal" | "UnscaledTime"}
    void Deserialize(const nlohmann::json& data) override;
    void Serialize(nlohmann::json& out) const override;
    std::string Describe() const override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Notice {
        enum class Kind { Enter, Exit, Clip } kind;
        std::string state;
        AnimationEvent event;
    };
    // Handlers run after the machine has finished its step, so one that
    // destroys this object cannot pull the machine from under itself.
    void Flush();

    AnimatorStateMachine _machine;
    std::string _controllerPath;
    std::shared_ptr<nlohmann::json> _inlineController;
    bool _unscaled = false;
    bool _restartOnEnable = false;
    std::vector<Notice> _pending;
    Event<const std::string&>::Handle _enterHandle;
    Event<const std::string&>::Handle _exitHandle;
    Event<const std::string&> _onEnter;
    Event<const std::string&> _onExit;
};

}  // namespace engine
