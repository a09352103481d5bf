/*
 * Fills the animation settings from template data and later turns the two stored child paths into
 * rectangles. Deserialize reads each value with the field's present value as its fallback and only
 * records the paths; Awake looks them up below the component's own object. A path that the data
 * does not name leaves its reference untouched, so a reference assigned by code survives Awake in
 * that case.
 */
#include "game/Modules/Art/CurvedCollect/CurvedCollectParameters.h"

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/TemplateFields.h"
#include "game/Modules/Art/CurvedCollect/CurvedCollectExtensions.h"

namespace quorlin {
namespace {
constexpr const char* kContext = "CurvedCollectParameters";

// Finds the rectangle for a path, with an empty path meaning the owner itself. The cast gives null
// both when no child was found and when the child has a plain transform, so both cases end in the
// same logged error and a null result.
engine::RectTransform* ResolveRect(engine::GameObject* owner, const std::string& path) {
    engine::Transform* t = path.empty() ? owner->GetTransform() : owner->GetTransform()->Find(path);
    auto* rect = dynamic_cast<engine::RectTransform*>(t);
    if (!rect) engine::Log::Error(std::string(kContext) + ": no interface rectangle at \"" + path + "\"");
    return rect;
}
}  // namespace

void CurvedCollectParameters::Deserialize(const nlohmann::json& data) {
    using F = engine::TemplateFields;
    // The key is tested first because an absent path and an empty one differ: absent leaves the
    // optional empty and Awake skips it, while "" is stored and resolves to this object.
    if (data.contains("StartingFrom")) _startingFromPath = F::String(data, "StartingFrom", "", kContext);
    if (data.contains("GoingTo")) _goingToPath = F::String(data, "GoingTo", "", kContext);
    _spawnDelay = F::Float(data, "_spawnDelay", _spawnDelay, kContext);
    _destroyOnComplete = F::Bool(data, "_destroyOnComplete", _destroyOnComplete, kContext);
    SpawnInstance = F::Bool(data, "SpawnInstance", SpawnInstance, kContext);
    SpawnMultiplePrefabs = F::Bool(data, "SpawnMultiplePrefabs", SpawnMultiplePrefabs, kContext);
    // The assignment builds a new reference from the path, so a live object set earlier is
    // replaced, but only when the key is present.
    if (data.contains("_spawnPrefab")) _spawnPrefab = F::String(data, "_spawnPrefab", "", kContext);
    // A list in the data replaces the old entries instead of adding to them. Without the key, or
    // with a value that is not an array, the present entries stay.
    if (data.contains("_spawnPrefabs") && data["_spawnPrefabs"].is_array()) {
        _spawnPrefabs.clear();
        for (const auto& entry : data["_spawnPrefabs"])
            _spawnPrefabs.push_back({F::Int(entry, "Weight", 0, kContext), F::String(entry, "Prefab", "", kContext)});
    }
    _cooldown = F::Float(data, "_cooldown", _cooldown, kContext);
    _count = F::Int(data, "_count", _count, kContext);
    ConstantTime = F::Bool(data, "ConstantTime", ConstantTime, kContext);
    MovementDuration = F::Float(data, "MovementDuration", MovementDuration, kContext);
    MovementVelocity = F::Float(data, "MovementVelocity", MovementVelocity, kContext);
    MinimumDuration = F::Float(data, "MinimumDuration", MinimumDuration, kContext);
    MaximumDuration = F::Float(data, "MaximumDuration", MaximumDuration, kContext);
    _startRandom = F::Float(data, "_startRandom", _startRandom, kContext);
    _spawnDelayRandomness = F::Float(data, "_spawnDelayRandomness", _spawnDelayRandomness, kContext);
    _movementRandom = F::Float(data, "_movementRandom", _movementRandom, kContext);
    _movementCurve = CurvedCollectExtensions::ReadCurve(data, "_movementCurve", _movementCurve, kContext);
    SpeedCurveEnabled = F::Bool(data, "SpeedCurveEnabled", SpeedCurveEnabled, kContext);
    _speedCurve = CurvedCollectExtensions::ReadCurve(data, "_speedCurve", _speedCurve, kContext);
    SizeCurveEnabled = F::Bool(data, "SizeCurveEnabled", SizeCurveEnabled, kContext);
    _sizeCurve = CurvedCollectExtensions::ReadCurve(data, "_sizeCurve", _sizeCurve, kContext);
    // Read as a plain number and checked before the cast, so the field only takes one of the four
    // enum values from here. A 4, for example, is logged and the former type stays.
    const int sizeType = F::Int(data, "_sizeCurveType", static_cast<int>(_sizeCurveType), kContext);
    if (sizeType >= 0 && sizeType <= 3)
        _sizeCurveType = static_cast<SizeCurveType>(sizeType);
    else
        engine::Log::Error(std::string(kContext) + ": _sizeCurveType out of range: " + std::to_string(sizeType));
    IsSpawnAnimationEnabled = F::Bool(data, "IsSpawnAnimationEnabled", IsSpawnAnimationEnabled, kContext);
    innerRadius = F::Float(data, "innerRadius", innerRadius, kContext);
    outerRadius = F::Float(data, "outerRadius", outerRadius, kContext);
    minimumSpawnDuration = F::Float(data, "minimumSpawnDuration", minimumSpawnDuration, kContext);
    maximumSpawnDuration = F::Float(data, "maximumSpawnDuration", maximumSpawnDuration, kContext);
    minimumAngle = F::Float(data, "minimumAngle", minimumAngle, kContext);
    maximumAngle = F::Float(data, "maximumAngle", maximumAngle, kContext);
    _spawnSpeedCurve = CurvedCollectExtensions::ReadCurve(data, "_spawnSpeedCurve", _spawnSpeedCurve, kContext);
    _spawnSizeCurve = CurvedCollectExtensions::ReadCurve(data, "_spawnSizeCurve", _spawnSizeCurve, kContext);
}

// A path that was given but cannot be resolved sets its reference to null; it does not keep the
// earlier one.
void CurvedCollectParameters::Awake() {
    if (_startingFromPath) StartingFrom = ResolveRect(GetGameObject(), *_startingFromPath);
    if (_goingToPath) GoingTo = ResolveRect(GetGameObject(), *_goingToPath);
}

}  // namespace quorlin
