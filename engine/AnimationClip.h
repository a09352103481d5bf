#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace engine {

// A call that a clip makes at a time of its timeline: the handler registered
// under `functionName` on the animated object runs (see AnimationEvents).
struct AnimationEvent {
    float time = 0;  // seconds into the clip
    std::string functionName;
    std::string stringParameter;
    float floatParameter = 0;
    int intParameter = 0;
};

// What the engine knows of an animation clip without its curves: its name,
// length, whether it loops, and its timed events (kept in time order).
struct AnimationClip {
    std::string name;
    float length = 0;
    bool loop = false;
    std::vector<AnimationEvent> events;

    // {"name", "length", "loop", "events": [{"time", "function", "string", "float", "int"}]};
    // false (logged with `context`) when the entry is unusable.
    static bool FromJson(const nlohmann::json& json, const std::string& context, AnimationClip& out);
    nlohmann::json ToJson() const;
};

}  // namespace engine
