/*
 * Loads a collectible's flight settings from its template and ties the object to the scene.
 * Deserialize passes each field's present value as the fallback, so an absent key keeps the
 * default. Awake then finds the target rectangle by the stored path, and OnDestroy takes the
 * object out of CollectibleHelper's registry.
 */
#include "game/Modules/Utility/Collectible/CollectibleBase.h"

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/TemplateFields.h"
#include "game/Modules/Art/CurvedCollect/CurvedCollectExtensions.h"
#include "game/Modules/Utility/Collectible/CollectibleHelper.h"

namespace quorlin {
namespace {
constexpr const char* kContext = "CollectibleBase";
}  // namespace

void CollectibleBase::Deserialize(const nlohmann::json& data) {
    using F = engine::TemplateFields;
    _time = F::Float(data, "_time", _time, kContext);
    _startDelay = F::Float(data, "_startDelay", _startDelay, kContext);
    // Left unset without the key, so that Awake neither searches nor overwrites a _targetRect set
    // by code.
    if (data.contains("_targetRect")) _targetRectPath = F::String(data, "_targetRect", "", kContext);
    if (data.contains("_spawnPrefab")) _spawnPrefab = F::String(data, "_spawnPrefab", "", kContext);
    _movementCurve = CurvedCollectExtensions::ReadCurve(data, "_movementCurve", _movementCurve, kContext);
    _speedCurve = CurvedCollectExtensions::ReadCurve(data, "_speedCurve", _speedCurve, kContext);
    _sizeCurve = CurvedCollectExtensions::ReadCurve(data, "_sizeCurve", _sizeCurve, kContext);
    const int sizeType = F::Int(data, "_sizeCurveType", static_cast<int>(_sizeCurveType), kContext);
    // Checked before the cast so that only 0 to 3 become a type; a 4 leaves the earlier type in
    // place.
    if (sizeType >= 0 && sizeType <= 3) _sizeCurveType = static_cast<SizeCurveType>(sizeType);
    _startRandom = F::Float(data, "_startRandom", _startRandom, kContext);
    _movementRandom = F::Float(data, "_movementRandom", _movementRandom, kContext);
}

void CollectibleBase::Awake() {
    selfRect = GetGameObject()->GetRectTransform();
    if (_targetRectPath) {
        engine::GameObject* found = engine::GameObject::Find(*_targetRectPath);
        _targetRect = found ? found->GetRectTransform() : nullptr;
        if (!_targetRect) engine::Log::Error(std::string(kContext) + ": no target at \"" + *_targetRectPath + "\"");
    }
}

// This can run the stored flow completion, so that code then runs in the middle of the
// destruction.
void CollectibleBase::OnDestroy() { CollectibleHelper::UnregisterCollectible(this); }

}  // namespace quorlin
