/*
 * Drives a state machine from the frame clock and passes its notices on to event subscribers and
 * to the object's clip handlers. The machine's callbacks only append to _pending; the calls that
 * can change state end in Flush, which delivers the queue once the machine has returned. Parameter
 * setters skip Flush because they raise no event; their effect on the state shows at a later
 * Update.
 */
#include "engine/Animator.h"

#include <nlohmann/json.hpp>

#include "engine/AnimationEvents.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TemplateFields.h"

namespace engine {

Animator::Animator() {
    // Clip events, entries and exits share one queue, so they are delivered in the order the
    // machine raised them.
    _machine.onEvent = [this](const AnimationEvent& e) { _pending.push_back({Notice::Kind::Clip, {}, e}); };
    _enterHandle = _machine.OnStateEnter().Subscribe([this](const std::string& s) {
        _pending.push_back({Notice::Kind::Enter, s, {}});
    });
    _exitHandle = _machine.OnStateExit().Subscribe([this](const std::string& s) {
        _pending.push_back({Notice::Kind::Exit, s, {}});
    });
}

void Animator::SetController(const std::string& resourcePath) {
    _controllerPath = resourcePath;
    // Serialize prefers inline JSON to a path, so old inline JSON left here would be written
    // instead of this path.
    _inlineController.reset();
    SetController(resourcePath.empty() ? nullptr : AnimatorController::Load(resourcePath));
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    _machine.SetController(std::move(controller));
    // The machine enters the default state of a new controller, which leaves an entry to deliver.
    Flush();
}

void Animator::Play(const std::string& state, float normalizedTime) {
    _machine.Play(state, normalizedTime);
    Flush();
}

void Animator::CrossFade(const std::string& state, float seconds, float normalizedOffset) {
    _machine.CrossFade(state, seconds, normalizedOffset);
    Flush();
}

void Animator::SetTrigger(const std::string& name) { _machine.SetTrigger(name); }
void Animator::ResetTrigger(const std::string& name) { _machine.ResetTrigger(name); }
void Animator::SetBool(const std::string& name, bool value) { _machine.SetBool(name, value); }
void Animator::SetFloat(const std::string& name, float value) { _machine.SetFloat(name, value); }
void Animator::SetInteger(const std::string& name, int value) { _machine.SetInteger(name, value); }

// An enable with no disable before it finds the flag unset, so a Play made earlier is kept.
// Otherwise the state and the parameters go back to their defaults.
void Animator::OnEnable() {
    if (_restartOnEnable) {
        _restartOnEnable = false;
        _machine.Reset();
        Flush();
    }
}

void Animator::OnDisable() { _restartOnEnable = true; }

void Animator::Update() {
    _machine.Update(_unscaled ? Clock::UnscaledDeltaTime() : Clock::DeltaTime());
    Flush();
}

void Animator::Flush() {
    if (_pending.empty()) return;
    std::vector<Notice> notices;
    // Swapping first lets handlers call back in: a handler's Play queues into the emptied _pending
    // and is delivered inside that call, ahead of the rest of this batch.
    notices.swap(_pending);
    const Tracked<Animator> self(this);
    const Tracked<GameObject> object(GetGameObject());
    for (const Notice& n : notices) {
        // Checked before each notice, since the previous handler may have destroyed the component
        // or the object; the remaining notices are then dropped.
        if (!self || !object) return;
        switch (n.kind) {
            case Notice::Kind::Enter: _onEnter.Invoke(n.state); break;
            case Notice::Kind::Exit: _onExit.Invoke(n.state); break;
            case Notice::Kind::Clip: AnimationEvents::Send(object.Get(), n.event); break;
        }
    }
}

void Animator::Deserialize(const nlohmann::json& data) {
    if (data.contains("controller")) {
        const auto& c = data["controller"];
        if (c.is_string()) {
            SetController(c.get<std::string>());
        } else if (c.is_object()) {
            _controllerPath.clear();
            // Kept for Serialize, since the parsed controller has no conversion back to JSON.
            _inlineController = std::make_shared<nlohmann::json>(c);
            SetController(AnimatorController::Parse(c, GetName()));
        } else {
            Log::Error("Animator: \"controller\" must be a resource path or an object");
        }
    }
    _machine.SetSpeed(TemplateFields::Float(data, "speed", _machine.Speed(), "Animator"));
    const std::string mode =
        TemplateFields::String(data, "updateMode", _unscaled ? "UnscaledTime" : "Normal", "Animator");
    if (mode != "Normal" && mode != "UnscaledTime") Log::Error("Animator: unknown update mode \"" + mode + "\"");
    _unscaled = mode == "UnscaledTime";
}

void Animator::Serialize(nlohmann::json& out) const {
    if (_inlineController) {
        out["controller"] = *_inlineController;
    } else if (!_controllerPath.empty()) {
        out["controller"] = _controllerPath;
    }
    out["speed"] = _machine.Speed();
    out["updateMode"] = _unscaled ? "UnscaledTime" : "Normal";
}

std::string Animator::Describe() const {
    if (GetCurrentStateName().empty()) return "animator";
    char time[32];
    std::snprintf(time, sizeof time, "%.2f", GetCurrentNormalizedTime());
    return "animator " + GetCurrentStateName() + " " + time;
}

}  // namespace engine
