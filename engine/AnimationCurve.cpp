/*
 * Holds keyframes and interpolates between them with cubic Hermite segments. SetKeys, AddKey and
 * MoveKey keep the keys sorted by time with no two at the same time; Evaluate relies on this for
 * its binary search and its division by the segment length.
 */
#include "engine/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) { SetKeys(std::move(keys)); }

// Both inner tangents equal the slope, which makes the cubic a straight line. The outer tangents
// can be 0 because Evaluate does not extrapolate. Equal times give a single key, which avoids
// dividing by zero.
AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve({Keyframe{timeStart, valueStart, 0, 0}});
    const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve({Keyframe{timeStart, valueStart, 0, slope}, Keyframe{timeEnd, valueEnd, slope, 0}});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return Linear(timeStart, value, timeEnd, value);
}

// Zero tangents flatten both ends: from 0 to 1 over one second, the value at 0.25 is 0.15625.
AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve({Keyframe{timeStart, valueStart, 0, 0}});
    return AnimationCurve({Keyframe{timeStart, valueStart, 0, 0}, Keyframe{timeEnd, valueEnd, 0, 0}});
}

void AnimationCurve::Sort() {
    std::stable_sort(_keys.begin(), _keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    _keys = std::move(keys);
    Sort();
    // Two keys at one time would make a segment of zero length; the later one wins.
    auto last = std::unique(_keys.rbegin(), _keys.rend(),
                            [](const Keyframe& a, const Keyframe& b) { return a.time == b.time; });
    _keys.erase(_keys.begin(), last.base());
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) return 0;
    if (time <= _keys.front().time) return _keys.front().value;
    if (time >= _keys.back().time) return _keys.back().value;
    // The two returns above leave only times strictly between the first and last key, so the key
    // found has a neighbour before it and is not the end.
    auto it = std::upper_bound(_keys.begin(), _keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *it;
    const Keyframe& a = *(it - 1);
    const float dt = b.time - a.time;
    // An infinite tangent makes a step: the earlier value holds until the next key's time. It also
    // keeps infinity out of the sums below, where multiplied by 0 it would give NaN.
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
    const float s = (time - a.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    // Tangents are slopes per unit of time, so they are scaled by `dt`. For Linear(0, 0, 2, 4) at
    // 0.5, s is 0.25 and the sum is 0.5625 + 0.625 - 0.1875 = 1, as a line of slope 2 should give.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

// Returns the new key's index, or -1 if its time is taken. Adding 1.5 to keys at 0, 1 and 2
// returns 2.
int AnimationCurve::AddKey(const Keyframe& key) {
    for (const Keyframe& k : _keys)
        if (k.time == key.time) return -1;
    auto it =
        std::upper_bound(_keys.begin(), _keys.end(), key.time, [](float t, const Keyframe& k) { return t < k.time; });
    it = _keys.insert(it, key);
    return static_cast<int>(it - _keys.begin());
}

int AnimationCurve::AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0, 0}); }

int AnimationCurve::MoveKey(size_t index, const Keyframe& key) {
    if (index >= _keys.size()) return -1;
    // Checked before the erase, so a refused move leaves the curve as it was and the AddKey below
    // finds the time free.
    for (size_t i = 0; i < _keys.size(); ++i)
        if (i != index && _keys[i].time == key.time) return -1;
    _keys.erase(_keys.begin() + static_cast<std::ptrdiff_t>(index));
    // The index can change: moving the first of the keys 0, 1, 2 to 1.5 returns 1.
    return AddKey(key);
}

void AnimationCurve::RemoveKey(size_t index) {
    if (index < _keys.size()) _keys.erase(_keys.begin() + static_cast<std::ptrdiff_t>(index));
}

float AnimationCurve::StartTime() const { return _keys.empty() ? 0 : _keys.front().time; }
float AnimationCurve::EndTime() const { return _keys.empty() ? 0 : _keys.back().time; }

AnimationCurve AnimationCurve::FromJson(const nlohmann::json& json) {
    std::vector<Keyframe> keys;
    const nlohmann::json* list = &json;
    // Accepts a bare list or an object with "keys". Null gives an empty curve without an error.
    if (json.is_object() && json.contains("keys")) list = &json["keys"];
    if (!list->is_array()) {
        if (!json.is_null()) Log::Error("A curve must be a list of keys: " + json.dump());
        return AnimationCurve();
    }
    auto number = [](const nlohmann::json& v, float& out) {
        if (!v.is_number()) return false;
        out = v.get<float>();
        return true;
    };
    for (const auto& k : *list) {
        Keyframe key;
        bool ok = false;
        // Array keys are read by position as time, value, in tangent and out tangent; the tangents
        // may be left off. One bad number drops the whole key but not the curve.
        if (k.is_array() && k.size() >= 2) {
            ok = number(k[0], key.time) && number(k[1], key.value);
            if (ok && k.size() >= 3) ok = number(k[2], key.inTangent);
            if (ok && k.size() >= 4) ok = number(k[3], key.outTangent);
        } else if (k.is_object() && k.contains("time") && k.contains("value")) {
            ok = number(k["time"], key.time) && number(k["value"], key.value);
            if (ok && k.contains("inTangent")) ok = number(k["inTangent"], key.inTangent);
            if (ok && k.contains("outTangent")) ok = number(k["outTangent"], key.outTangent);
        }
        if (ok) {
            keys.push_back(key);
        } else {
            Log::Error("Skipping a malformed curve key: " + k.dump());
        }
    }
    return AnimationCurve(std::move(keys));
}

nlohmann::json AnimationCurve::ToJson() const {
    nlohmann::json out = nlohmann::json::array();
    // Same order as the array form that FromJson reads.
    for (const Keyframe& k : _keys) out.push_back({k.time, k.value, k.inTangent, k.outTangent});
    return out;
}

}  // namespace engine
