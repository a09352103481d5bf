/*
 * Turns controller JSON into a shared, read-only asset, which Load caches by resource path. Parse
 * works in a fixed order: parameters, clips, states with their transitions, any-state transitions,
 * then the check of targets and default state. Declared parameter types must be in place before
 * transitions add theirs, and clips before the states that name them. Parse returns a controller
 * even for input that is not an object, while Load returns null when the text is missing or is not
 * JSON.
 */
#include "engine/AnimatorController.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Statics.h"

namespace engine {
namespace {
struct State {
    std::map<std::string, std::shared_ptr<const AnimatorController>> loaded;
};
State& S() { return StaticState<State>::Get(); }

// Empty for an unknown name, so that the caller can tell a misspelt mode from an absent one, which
// means If.
std::optional<AnimatorCondition::Mode> ModeFromName(const std::string& s) {
    using M = AnimatorCondition::Mode;
    static const std::map<std::string, M> modes = {{"If", M::If},     {"IfNot", M::IfNot},   {"Greater", M::Greater},
                                                   {"Less", M::Less}, {"Equals", M::Equals}, {"NotEqual", M::NotEqual}};
    auto it = modes.find(s);
    if (it == modes.end()) return std::nullopt;
    return it->second;
}

std::optional<AnimatorParameterType> TypeFromName(const std::string& s) {
    if (s == "Trigger") return AnimatorParameterType::Trigger;
    if (s == "Bool") return AnimatorParameterType::Bool;
    if (s == "Float") return AnimatorParameterType::Float;
    if (s == "Int") return AnimatorParameterType::Int;
    return std::nullopt;
}

// A value of the wrong type gives the fallback without a log entry, the same as a missing key.
float Number(const nlohmann::json& j, const char* key, float fallback) {
    return (j.contains(key) && j[key].is_number()) ? j[key].get<float>() : fallback;
}

// Reads transitions and adds the parameters they use to the controller's table. It holds a
// reference, so it must not outlive the controller.
class Reader {
public:
    Reader(AnimatorController& c) : _c(c) {}

    void Declare(const std::string& param, AnimatorParameterType type) {
        // The first declaration wins, so the type from "parameters" stands: a parameter listed as
        // Int stays Int although a Greater condition on it would declare Float.
        if (!_c.parameters.contains(param)) _c.parameters[param] = type;
    }

    // Fills t from one JSON value; false means there is no usable target and the transition must
    // be dropped. The "trigger", "bool" and "conditions" forms add up: they go into one list, and
    // the state machine wants all of it to hold, along with any exit time.
    bool ReadTransition(const nlohmann::json& j, AnimatorTransition& t) {
        const std::string where = "Animator controller \"" + _c.name + "\"";
        if (!j.is_object() || !j.contains("to") || !j["to"].is_string()) {
            Log::Error(where + ": a transition needs a target state: " + j.dump());
            return false;
        }
        t.to = j["to"].get<std::string>();
        t.duration = std::max(0.0f, Number(j, "duration", 0));
        t.offset = Number(j, "offset", 0);
        // The key's presence alone turns the exit time on; a value that is not a number counts as
        // 1, the end of the state.
        if (j.contains("exitTime")) {
            t.hasExitTime = true;
            t.exitTime = Number(j, "exitTime", 1);
        }
        if (j.contains("canTransitionToSelf") && j["canTransitionToSelf"].is_boolean())
            t.canTransitionToSelf = j["canTransitionToSelf"].get<bool>();
        if (j.contains("trigger") && j["trigger"].is_string()) {
            const std::string p = j["trigger"].get<std::string>();
            t.conditions.push_back({p, AnimatorCondition::Mode::If, 0});
            Declare(p, AnimatorParameterType::Trigger);
        }
        if (j.contains("bool") && j["bool"].is_string()) {
            const std::string p = j["bool"].get<std::string>();
            // No "value" means true. A "value" that is not a boolean counts as false and gives
            // IfNot.
            const bool value = !j.contains("value") || (j["value"].is_boolean() && j["value"].get<bool>());
            t.conditions.push_back({p, value ? AnimatorCondition::Mode::If : AnimatorCondition::Mode::IfNot, 0});
            Declare(p, AnimatorParameterType::Bool);
        }
        if (j.contains("conditions") && j["conditions"].is_array()) {
            for (const auto& c : j["conditions"]) {
                // A condition without a "mode" string tests If. The object check comes first
                // because value() throws on other JSON types; an unknown name leaves mode empty
                // and is refused below.
                auto mode = c.is_object() && c.value("mode", nlohmann::json()).is_string()
                                ? ModeFromName(c["mode"].get<std::string>())
                                : std::optional<AnimatorCondition::Mode>(AnimatorCondition::Mode::If);
                if (!c.is_object() || !c.value("parameter", nlohmann::json()).is_string() || !mode) {
                    Log::Error(where + ": skipping a malformed condition: " + c.dump());
                    continue;
                }
                AnimatorCondition cond{c["parameter"].get<std::string>(), *mode, Number(c, "threshold", 0)};
                // Comparison modes imply a number and the other two a flag, which matters only for
                // a parameter that is not declared yet.
                const bool numeric =
                    cond.mode != AnimatorCondition::Mode::If && cond.mode != AnimatorCondition::Mode::IfNot;
                Declare(cond.parameter, numeric ? AnimatorParameterType::Float : AnimatorParameterType::Bool);
                t.conditions.push_back(std::move(cond));
            }
        }
        if (t.conditions.empty() && !t.hasExitTime) {
            // Without a condition a phone engine's transition waits for the end of the state.
            t.hasExitTime = true;
            t.exitTime = 1;
        }
        return true;
    }

    void ReadTransitions(const nlohmann::json& list, std::vector<AnimatorTransition>& out) {
        if (!list.is_array()) return;
        for (const auto& j : list) {
            AnimatorTransition t;
            if (ReadTransition(j, t)) out.push_back(std::move(t));
        }
    }

private:
    AnimatorController& _c;
};
}  // namespace

const AnimatorState* AnimatorController::FindState(const std::string& state) const {
    for (const auto& s : states)
        if (s.name == state) return &s;
    return nullptr;
}

const AnimationClip* AnimatorController::FindClip(const std::string& clip) const {
    auto it = clips.find(clip);
    return it == clips.end() ? nullptr : &it->second;
}

float AnimatorController::StateLength(const AnimatorState& state) const {
    const AnimationClip* clip = FindClip(state.clip);
    return clip ? clip->length : 0;
}

std::shared_ptr<const AnimatorController> AnimatorController::Parse(const nlohmann::json& json,
                                                                    const std::string& name) {
    auto c = std::make_shared<AnimatorController>();
    c->name = name;
    const std::string where = "Animator controller \"" + name + "\"";
    if (!json.is_object()) {
        Log::Error(where + " is not a JSON object");
        return c;
    }
    Reader reader(*c);
    if (json.contains("parameters") && json["parameters"].is_array()) {
        for (const auto& p : json["parameters"]) {
            auto type = p.is_object() && p.value("type", nlohmann::json()).is_string()
                            ? TypeFromName(p["type"].get<std::string>())
                            : std::nullopt;
            // An entry that is not an object has no type, so the test stops before value() could
            // throw.
            if (!type || !p.value("name", nlohmann::json()).is_string()) {
                Log::Error(where + ": skipping a malformed parameter: " + p.dump());
                continue;
            }
            const std::string pn = p["name"].get<std::string>();
            c->parameters[pn] = *type;
            // Defaults are stored as floats whatever the parameter's type, true as 1 and false as
            // 0, because the state machine keeps its values in one float table.
            if (p.contains("default") && (p["default"].is_number() || p["default"].is_boolean()))
                c->parameterDefaults[pn] =
                    p["default"].is_boolean() ? (p["default"].get<bool>() ? 1.0f : 0.0f) : p["default"].get<float>();
        }
    }
    if (json.contains("clips") && json["clips"].is_array()) {
        for (const auto& j : json["clips"]) {
            AnimationClip clip;
            // A later clip of the same name replaces an earlier one, whereas for states the first
            // is kept.
            if (AnimationClip::FromJson(j, where, clip)) c->clips[clip.name] = std::move(clip);
        }
    }
    if (json.contains("states") && json["states"].is_array()) {
        for (const auto& j : json["states"]) {
            if (!j.is_object() || !j.value("name", nlohmann::json()).is_string()) {
                Log::Error(where + ": skipping a state without a name: " + j.dump());
                continue;
            }
            AnimatorState s;
            s.name = j["name"].get<std::string>();
            if (c->FindState(s.name)) {
                Log::Error(where + ": state \"" + s.name + "\" is defined twice; the first is kept");
                continue;
            }
            // Without a "clip" string the state takes the clip that shares its name. If a state
            // "Idle" has no "clip" key and no clip "Idle" exists, it ends up with an empty clip
            // and length 0, and nothing is logged because no clip was asked for.
            s.clip = j.value("clip", nlohmann::json()).is_string() ? j["clip"].get<std::string>() : s.name;
            if (!s.clip.empty() && !c->FindClip(s.clip)) {
                if (j.contains("clip"))
                    Log::Error(where + ": state \"" + s.name + "\" names a missing clip \"" + s.clip + "\"");
                s.clip.clear();
            }
            s.speed = Number(j, "speed", 1);
            if (j.contains("transitions")) reader.ReadTransitions(j["transitions"], s.transitions);
            c->states.push_back(std::move(s));
        }
    }
    if (json.contains("anyStateTransitions"))
        reader.ReadTransitions(json["anyStateTransitions"], c->anyStateTransitions);

    // Transitions to states that do not exist would leave the machine nowhere.
    auto prune = [&](std::vector<AnimatorTransition>& list) {
        std::erase_if(list, [&](const AnimatorTransition& t) {
            if (c->FindState(t.to)) return false;
            Log::Error(where + ": dropping a transition to the missing state \"" + t.to + "\"");
            return true;
        });
    };
    // Pruning waits until all states are read, because a transition may name a state further down
    // the list.
    for (auto& s : c->states) prune(s.transitions);
    prune(c->anyStateTransitions);

    if (json.contains("defaultState") && json["defaultState"].is_string())
        c->defaultState = json["defaultState"].get<std::string>();
    // A default that names no state is cleared so that the next step can fall back to the first
    // state.
    if (!c->defaultState.empty() && !c->FindState(c->defaultState)) {
        Log::Error(where + ": the default state \"" + c->defaultState + "\" does not exist");
        c->defaultState.clear();
    }
    if (c->defaultState.empty() && !c->states.empty()) c->defaultState = c->states.front().name;
    if (c->states.empty()) Log::Error(where + " has no states");
    return c;
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string& resourcePath) {
    auto& loaded = S().loaded;
    if (auto it = loaded.find(resourcePath); it != loaded.end()) return it->second;
    auto text = Resources::LoadText(resourcePath);
    // Failures are not cached, so the next call for this path tries the resource again.
    if (!text) {
        Log::Error("Animator controller \"" + resourcePath + "\" not found");
        return nullptr;
    }
    // With exceptions turned off, the parser marks bad text as discarded instead of throwing.
    auto json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded()) {
        Log::Error("Animator controller \"" + resourcePath + "\" is not valid JSON");
        return nullptr;
    }
    auto c = Parse(json, resourcePath);
    loaded[resourcePath] = c;
    return c;
}

}  // namespace engine
