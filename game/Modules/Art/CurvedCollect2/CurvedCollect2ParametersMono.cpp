/*
 * Loads the settings of a fly-to-target animation from template JSON and starts it on request.
 * Deserialize fills the plain values and keeps the raw JSON; Awake then uses that JSON to turn
 * child paths into live objects, which needs the object's children to be in place. Play hands the
 * bucket to CurvedCollect2Manager, so it belongs after both steps unless code has set the object
 * fields itself.
 */
#include "game/Modules/Art/CurvedCollect2/CurvedCollect2ParametersMono.h"

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TemplateFields.h"
#include "engine/Transform.h"
#include "game/Modules/Art/CurvedCollect/CurvedCollectExtensions.h"
#include "game/Modules/Art/CurvedCollect2/CurvedCollect2Instance.h"
#include "game/Modules/Art/CurvedCollect2/CurvedCollect2Manager.h"
#include "game/Modules/Audio/AudioManager.h"

namespace quorlin {
namespace {
constexpr const char* kContext = "CurvedCollect2ParametersMono";

// Takes a sound by number or by name. A missing key quietly means no sound, while an unknown name
// or another kind of value is logged and also gives None.
AudioType ReadSound(const nlohmann::json& data, const char* key) {
    const auto it = data.find(key);
    if (it == data.end()) return AudioType::None;
    if (it->is_number_integer()) return static_cast<AudioType>(it->get<int>());
    if (it->is_string())
        if (const auto type = AudioManager::ParseAudioType(it->get<std::string>())) return *type;
    engine::Log::Error(std::string(kContext) + ": \"" + key + "\" is no sound");
    return AudioType::None;
}

// A missing key gives an empty curve, which the manager takes as "no scaling" in the scale fields.
engine::AnimationCurve ReadCurve(const nlohmann::json& data, const char* key) {
    const auto it = data.find(key);
    return it == data.end() ? engine::AnimationCurve() : engine::AnimationCurve::FromJson(*it);
}
}  // namespace

void CurvedCollect2ParametersMono::Deserialize(const nlohmann::json& data) {
    using F = engine::TemplateFields;
    const auto it = data.find("bucket");
    if (it == data.end()) return;
    if (!it->is_object()) {
        engine::Log::Error(std::string(kContext) + ": \"bucket\" is not an object");
        return;
    }
    // Kept for Awake, which still needs the object paths, and for Serialize. When the method
    // returns early above, the earlier content stays.
    _fields = *it;
    const nlohmann::json& d = *it;
    CurvedCollect2Bucket& b = bucket;
    // The current value is passed as the fallback, so a key left out of the template keeps the
    // bucket's default.
    b.spawnInstance = F::Bool(d, "spawnInstance", b.spawnInstance, kContext);
    b.autoDestroyOnComplete = F::Bool(d, "autoDestroyOnComplete", b.autoDestroyOnComplete, kContext);
    b.spawnCount = F::Int(d, "spawnCount", b.spawnCount, kContext);
    b.spawnDelay = F::Float(d, "spawnDelay", b.spawnDelay, kContext);
    b.preMovementStartDelay = F::Float(d, "preMovementStartDelay", b.preMovementStartDelay, kContext);
    b.preMovementEnabled = F::Bool(d, "preMovementEnabled", b.preMovementEnabled, kContext);
    // Read without a check, so a missing key replaces the curve with an empty one. The same goes
    // for the other scale and rotation curves.
    b.preScaleCurve = ReadCurve(d, "preScaleCurve");
    b.preRotationCurve = ReadCurve(d, "preRotationCurve");
    b.movementStartDelay = F::Float(d, "movementStartDelay", b.movementStartDelay, kContext);
    // The movement curves are checked first because ReadCurve would otherwise overwrite the
    // bucket's own curves with empty ones.
    if (d.contains("movementCurveX")) b.movementCurveX = ReadCurve(d, "movementCurveX");
    if (d.contains("movementCurveY")) b.movementCurveY = ReadCurve(d, "movementCurveY");
    b.scaleCurve = ReadCurve(d, "scaleCurve");
    b.rotationCurve = ReadCurve(d, "rotationCurve");
    b.movementDuration = F::Float(d, "movementDuration", b.movementDuration, kContext);
    b.scaleDuration = F::Float(d, "scaleDuration", b.scaleDuration, kContext);
    b.rotationDuration = F::Float(d, "rotationDuration", b.rotationDuration, kContext);
    b.randomnessMultiplier = F::Float(d, "randomnessMultiplier", b.randomnessMultiplier, kContext);
    b.postMovementStartDelay = F::Float(d, "postMovementStartDelay", b.postMovementStartDelay, kContext);
    b.postMovementEnabled = F::Bool(d, "postMovementEnabled", b.postMovementEnabled, kContext);
    b.postScaleCurve = ReadCurve(d, "postScaleCurve");
    b.postRotationCurve = ReadCurve(d, "postRotationCurve");
    // A missing particle key leaves the present reference alone.
    if (d.contains("particleOnSpawn")) b.particleOnSpawn = F::String(d, "particleOnSpawn", "", kContext);
    if (d.contains("particleOnHit")) b.particleOnHit = F::String(d, "particleOnHit", "", kContext);
    if (d.contains("particleOnDestroy")) b.particleOnDestroy = F::String(d, "particleOnDestroy", "", kContext);
    // Unlike the particles, a sound whose key is missing is reset to None.
    b.onSpawnAudioType = ReadSound(d, "onSpawnAudioType");
    b.onMoveAudioType = ReadSound(d, "onMoveAudioType");
    b.onHitAudioType = ReadSound(d, "onHitAudioType");
    b.onDestroyAudioType = ReadSound(d, "onDestroyAudioType");
}

// Writes back the JSON as it was read, with the object paths. Changes made to `bucket` at run time
// are not included.
void CurvedCollect2ParametersMono::Serialize(nlohmann::json& out) const { out["bucket"] = _fields; }

void CurvedCollect2ParametersMono::Awake() {
    // Resolves one object field: "Target" is looked up below this component's object, and "" is
    // the object itself. A missing key returns null without a log, since the field may be set by
    // code; a path that leads nowhere is logged.
    auto find = [this](const char* key) -> engine::Transform* {
        if (!_fields.contains(key)) return nullptr;
        const std::string path = engine::TemplateFields::String(_fields, key, "", kContext);
        engine::Transform* t = path.empty() ? GetTransform() : GetTransform()->Find(path);
        if (!t) engine::Log::Error(std::string(kContext) + ": no child \"" + path + "\" for " + key);
        return t;
    };
    // Assigned only when found, so a reference set from code before Awake survives a template that
    // does not name it.
    if (engine::Transform* t = find("startingFrom")) bucket.startingFrom = t;
    if (engine::Transform* t = find("goingTo")) bucket.goingTo = t;
    if (engine::Transform* t = find("movementObject")) {
        // May leave the reference null. Play then logs an error and the manager ends the animation
        // in the next frame.
        bucket.movementObject = t->GetGameObject()->GetComponent<CurvedCollect2Instance>();
        if (!bucket.movementObject)
            engine::Log::Error(std::string(kContext) + ": the movement object has no CurvedCollect2Instance");
    }
}

void CurvedCollect2ParametersMono::Play() {
    // Required by the manager's signature. Letting it go does not stop the flight, because the
    // manager's list holds its own share until the end.
    std::shared_ptr<CurvedCollect2OutBucket> dropped;
    CurvedCollect2Manager::Play(bucket, dropped);
}

}  // namespace quorlin
