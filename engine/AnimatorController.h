#pragma once
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/AnimationClip.h"

namespace engine {

enum class AnimatorParameterType { Trigger, Bool, Float, Int };

struct AnimatorCondition {
    enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
    std::string parameter;
    Mode mode = Mode::If;
    float threshold = 0;
};

struct AnimatorTransition {
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;                // normalized time of the source state
    float duration = 0;                // seconds of cross-fade
    float offset = 0;                  // normalized time at which the target starts
    bool canTransitionToSelf = false;  // for transitions from any state
};

struct AnimatorState {
    std::string name;
    std::string clip;  // name of a clip of the controller; empty: none
    float speed = 1;
    std::vector<AnimatorTransition> transitions;
};

// A state machine asset, one per animated template, read from a built-in
// resource ("Animators/<name>"):
//   {"defaultState": "Idle",
//    "parameters": [{"name": "Selected", "type": "Bool", "default": false}],
//    "clips": [{"name": "Appear", "length": 0.5, "events": [{"time": 0.5, "function": "OnAppearExit"}]}],
//    "states": [{"name": "Appear", "clip": "Appear", "speed": 1,
//                "transitions": [{"to": "Idle", "exitTime": 1, "duration": 0}]}],
//    "anyStateTransitions": [{"to": "Fail", "trigger": "Fail", "duration": 0.1}]}
// A transition fires on "trigger", on "bool" with "value", on a list of
// "conditions" ({"parameter", "mode": If|IfNot|Greater|Less|Equals|NotEqual,
// "threshold"}) and/or at "exitTime"; parameters that transitions name need
// no declaration. Errors are logged; what is left of the asset still works.
class AnimatorController {
public:
    std::string name;
    std::string defaultState;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyStateTransitions;
    std::map<std::string, AnimationClip> clips;
    std::map<std::string, AnimatorParameterType> parameters;
    std::map<std::string, float> parameterDefaults;

    const AnimatorState* FindState(const std::string& state) const;
    const AnimationClip* FindClip(const std::string& clip) const;
    float StateLength(const AnimatorState& state) const;  // seconds of its clip, 0 without one

    static std::shared_ptr<const AnimatorController> Parse(const nlohmann::json& json, const std::string& name);
    // Loads a resource once and keeps it; null (logged) when missing or broken.
    static std::shared_ptr<const AnimatorController> Load(const std::string& resourcePath);
};

}  // namespace engine
