#pragma once
#include <nlohmann/json_fwd.hpp>
#include <vector>

namespace engine {

// One key of a curve: a value at a time, with the slopes of the curve where it
// enters (inTangent) and leaves (outTangent) the key. An infinite tangent makes
// the segment a step.
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
    bool operator==(const Keyframe&) const = default;
};

// A curve of cubic Hermite segments between keys kept in time order. Before
// the first key and after the last the curve holds the end values. A curve
// without keys is 0 everywhere.
class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);
    // Flat at both ends: starts and ends with zero slope.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

    float Evaluate(float time) const;

    const std::vector<Keyframe>& Keys() const { return _keys; }
    size_t Length() const { return _keys.size(); }
    const Keyframe& operator[](size_t index) const { return _keys[index]; }
    // Inserts in time order and answers the key's index; a key at a time that
    // already has one is refused with -1.
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value);
    // Replaces key `index` and answers its index after re-sorting (-1 when out
    // of range or when another key holds that time).
    int MoveKey(size_t index, const Keyframe& key);
    void RemoveKey(size_t index);
    void SetKeys(std::vector<Keyframe> keys);
    // Time of the first and of the last key (0 without keys).
    float StartTime() const;
    float EndTime() const;

    // Assets write a curve as a list of keys, each [time, value, in, out] or
    // {"time", "value", "inTangent", "outTangent"}; malformed keys are logged
    // and skipped.
    static AnimationCurve FromJson(const nlohmann::json& json);
    nlohmann::json ToJson() const;

    bool operator==(const AnimationCurve&) const = default;

private:
    void Sort();
    std::vector<Keyframe> _keys;
};

}  // namespace engine
