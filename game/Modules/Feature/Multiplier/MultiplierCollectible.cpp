/*
 * Launches a factor token towards the gauge's reward target and reports its arrival to
 * MultiplierManager. GoToTarget builds a CurvedCollect flight whose sequence completion calls
 * Arrive; a scene without a target and the token's destruction end in the same Arrive. Two flags
 * make this a one-way path: _flying stops a second launch and _arrived a second report. The amount
 * has to be set before the arrival, because the manager reads it at that moment to lift the gauge.
 */
#include "game/Modules/Feature/Multiplier/MultiplierCollectible.h"

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "game/Modules/Analytics/ParamValue.h"
#include "game/Modules/Art/CurvedCollect/CurvedCollect.h"
#include "game/Modules/Audio/AudioManager.h"
#include "game/Modules/Feature/Multiplier/MultiplierManager.h"
#include "game/Modules/Utility/Collectible/RewardTarget.h"
#include "game/Modules/Utility/Collectible/RewardTargetHelper.h"
#include "game/Modules/Utils/HapticManager.h"

namespace quorlin {
namespace {
constexpr const char* kContext = "MultiplierCollectible";
}

void MultiplierCollectible::Deserialize(const nlohmann::json& data) {
    Component::Deserialize(data);
    using F = engine::TemplateFields;
    _time = F::Float(data, "_time", _time, kContext);
    _startDelay = F::Float(data, "_startDelay", _startDelay, kContext);
    _spawnPrefab = F::String(data, "_spawnPrefab", _spawnPrefab, kContext);
    _startRandom = F::Float(data, "_startRandom", _startRandom, kContext);
    _movementRandom = F::Float(data, "_movementRandom", _movementRandom, kContext);
    isMoveSelf = F::Bool(data, "isMoveSelf", isMoveSelf, kContext);
    isLevelBatch = F::Bool(data, "isLevelBatch", isLevelBatch, kContext);
    multiplierText = F::String(data, "multiplierText", multiplierText, kContext);
}

void MultiplierCollectible::Serialize(nlohmann::json& out) const {
    Component::Serialize(out);
    out["_time"] = _time;
    out["_startDelay"] = _startDelay;
    out["_spawnPrefab"] = _spawnPrefab;
    out["_startRandom"] = _startRandom;
    out["_movementRandom"] = _movementRandom;
    out["isMoveSelf"] = isMoveSelf;
    out["isLevelBatch"] = isLevelBatch;
    out["multiplierText"] = multiplierText;
}

void MultiplierCollectible::UpdateMultiplierAmount(float factor) {
    // Stored before the label is looked for, so a token without a text path, or without that
    // child, still carries the factor to the gauge.
    multiplyAmount = factor;
    if (multiplierText.empty()) return;
    if (engine::Transform* t = GetTransform()->Find(multiplierText))
        if (auto* text = t->GetGameObject()->GetComponent<engine::Text>()) text->SetText("x" + FormatInvariant(factor));
}

void MultiplierCollectible::GoToTarget() {
    // _flying is not cleared again, so a token flies once, and a repeated call in the air or after
    // landing does nothing.
    if (_flying || _arrived) return;
    _flying = true;
    auto [target, targetRect] = RewardTargetHelper::TryGetTarget(RewardTargetType::MultiplierGage);
    auto* selfRect = GetGameObject()->GetComponent<engine::RectTransform>();
    if (!target || !targetRect || !selfRect) {
        // No gauge in this scene: the factor is counted as arrived at once.
        Arrive();
        return;
    }
    if (isLevelBatch) GetGameObject()->SetActive(false);
    auto collect = CurvedCollect::NewCollect(selfRect, targetRect, _time);
    // An empty prefab path leaves nothing to spawn, so the token itself moves even when isMoveSelf
    // is false.
    if (isMoveSelf || _spawnPrefab.empty())
        collect->SetSelfMove();
    else
        collect->SetMultipleMove(PrefabReference(_spawnPrefab), 1, 1);
    collect->SetStartRandom(_startRandom).SetMovementRandom(_movementRandom).SetDestroyOnComplete(!isMoveSelf);
    collect->SetOnSingleComplete([] { AudioManager::PlayAudio(AudioType::RewardBoostersHitToButton); });
    // The target may be destroyed during the flight, so it is tracked and looked up again at
    // landing. WeakCall does the same for the token, whose OnDestroy then makes the report
    // instead.
    engine::Tracked<RewardTarget> landing(target);
    collect->SetOnSequenceComplete(engine::WeakCall(this, [landing](MultiplierCollectible& self) {
        self.Arrive();
        if (RewardTarget* t = landing.Get()) t->OnSequenceComplete(InventoryItemType::X2Multiplier);
        HapticManager::Play(HapticType::Medium_Intensity);
    }));
    AudioManager::PlayAudio(AudioType::x2Fly);
    collect->Play();
}

void MultiplierCollectible::Arrive() {
    if (_arrived) return;
    // Set before the call: the manager may run the waiting flow action, and if that destroys this
    // token, OnDestroy comes back here and must find the work done.
    _arrived = true;
    MultiplierManager::OnCollectibleArriveOnTarget(this);
}

// The manager lists tokens by raw pointer, so one that dies early has to be taken out here.
void MultiplierCollectible::OnDestroy() { Arrive(); }

}  // namespace quorlin
