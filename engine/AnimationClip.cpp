/*
 * Converts clips between JSON and AnimationClip. Reading is lenient: only an entry without a
 * usable name is refused, while other bad fields fall back to defaults and malformed events are
 * skipped. Writing leaves out event parameters that hold their defaults, which reading then
 * restores.
 */
#include "engine/AnimationClip.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace engine {

bool AnimationClip::FromJson(const nlohmann::json& json, const std::string& context, AnimationClip& out) {
    if (!json.is_object() || !json.contains("name") || !json["name"].is_string()) {
        Log::Error(context + ": a clip needs a name: " + json.dump());
        return false;
    }
    // From here on the call succeeds. Clearing `out` first keeps old events or values from mixing
    // with the new ones; a refused entry leaves it untouched.
    out = AnimationClip();
    out.name = json["name"].get<std::string>();
    if (json.contains("length")) {
        if (json["length"].is_number() && json["length"].get<float>() >= 0) {
            out.length = json["length"].get<float>();
        } else {
            Log::Error(context + ": clip \"" + out.name + "\" has a bad length");
        }
    }
    if (json.contains("loop") && json["loop"].is_boolean()) out.loop = json["loop"].get<bool>();
    if (json.contains("events") && json["events"].is_array()) {
        for (const auto& e : json["events"]) {
            // The object test must come first, since value() throws on other types. A missing time
            // yields null, which is not a number.
            if (!e.is_object() || !e.contains("function") || !e["function"].is_string() ||
                !e.value("time", nlohmann::json()).is_number()) {
                Log::Error(context + ": clip \"" + out.name + "\" has a malformed event: " + e.dump());
                continue;
            }
            AnimationEvent ev;
            // Needs the length, which is why that is read first. With length 2, a time of 2.5
            // becomes 2; without a length, every event lands at 0.
            ev.time = std::clamp(e["time"].get<float>(), 0.0f, out.length);
            ev.functionName = e["function"].get<std::string>();
            if (e.contains("string") && e["string"].is_string()) ev.stringParameter = e["string"].get<std::string>();
            if (e.contains("float") && e["float"].is_number()) ev.floatParameter = e["float"].get<float>();
            if (e.contains("int") && e["int"].is_number_integer()) ev.intParameter = e["int"].get<int>();
            out.events.push_back(std::move(ev));
        }
        // Stable, so events at the same time keep their order from the list.
        std::stable_sort(out.events.begin(), out.events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }
    return true;
}

nlohmann::json AnimationClip::ToJson() const {
    nlohmann::json list = nlohmann::json::array();
    for (const AnimationEvent& e : events) {
        nlohmann::json entry = {{"time", e.time}, {"function", e.functionName}};
        if (!e.stringParameter.empty()) entry["string"] = e.stringParameter;
        if (e.floatParameter != 0) entry["float"] = e.floatParameter;
        if (e.intParameter != 0) entry["int"] = e.intParameter;
        list.push_back(std::move(entry));
    }
    nlohmann::json out = {{"name", name}, {"length", length}, {"loop", loop}};
    if (!list.empty()) out["events"] = std::move(list);
    return out;
}

}  // namespace engine
