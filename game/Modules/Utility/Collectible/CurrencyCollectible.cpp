/*
 * Flies copies of the spawn template from a collectible to its bar and tells listeners about the
 * arrivals. Deserialize and Awake set up the fields, the two Register methods collect callbacks,
 * and GoToTarget builds one CurvedCollect flight from all of it. End callbacks must be registered
 * before GoToTarget, while those for single arrivals may still join during the flight.
 */
#include "game/Modules/Utility/Collectible/CurrencyCollectible.h"

#include <nlohmann/json.hpp>

#include "engine/Animation.h"
#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "game/Modules/Art/CurvedCollect/CurvedCollect.h"
#include "game/Modules/Audio/AudioManager.h"

namespace quorlin {
namespace {
// Unlike RewardTarget::FindChildComponent, an empty path gives null and not the object itself, so
// the text and its animation stay optional.
template <class T>
T* ChildComponent(engine::Transform* from, const std::string& path) {
    if (path.empty()) return nullptr;
    engine::Transform* t = from->Find(path);
    return t ? t->GetGameObject()->GetComponent<T>() : nullptr;
}
}  // namespace

void CurrencyCollectible::RegisterToSingleComplete(Callback callback) {
    if (callback) onSingleComplete.push_back(std::move(callback));
}

void CurrencyCollectible::RegisterToSequenceComplete(Callback callback) {
    if (callback) onSequenceComplete.push_back(std::move(callback));
}

void CurrencyCollectible::GoToTarget() {
    // An amount of 0 leaves the text and its animation untouched; 5 shows as "+5".
    if (_collectibleAmount > 0) {
        if (auto* animation = collectibleTextAnimation.Get()) animation->Play();
        if (auto* text = collectibleAmountText.Get()) text->SetText("+" + std::to_string(_collectibleAmount));
    }
    AudioManager::PlayAudio(AudioType::StarCollectionItemFlow);
    // Each arrival runs the list as it is then; the end runs the list as it is now.
    const auto atEnd = onSequenceComplete;
    CurvedCollect::NewCollect(selfRect.Get(), _targetRect.Get(), _time)
        ->SetMultipleMove(_spawnPrefab, _cooldown, _count)
        .SetOnSingleComplete(engine::WeakCall(this,
                                              [](CurrencyCollectible& c) {
                                                  // Loops over a copy, since a callback that registers
                                                  // another one may reallocate the vector and
                                                  // invalidate the iterators.
                                                  for (const auto& f : std::vector<Callback>(c.onSingleComplete)) f();
                                              }))
        .SetOnSequenceComplete([atEnd] {
            for (const auto& f : atEnd) f();
        })
        .SetSizeCurve(_sizeCurve, _sizeCurveType)
        .SetStartRandom(_startRandom)
        .SetMovementCurve(_movementCurve)
        .SetSpeedCurve(_speedCurve)
        .SetMovementRandom(_movementRandom)
        .SetDestroyOnComplete(true)
        .Play();
}

// The last copy leaves _count - 1 cooldowns after the first: a delay of 0.2, a time of 0.8, a
// cooldown of 0.05 and 5 copies give 0.2 + 0.8 + 0.05 * 4 = 1.2.
float CurrencyCollectible::GetTotalTime() { return _startDelay + _time + _cooldown * static_cast<float>(_count - 1); }

void CurrencyCollectible::Deserialize(const nlohmann::json& data) {
    CollectibleBase::Deserialize(data);
    using F = engine::TemplateFields;
    _cooldown = F::Float(data, "_cooldown", _cooldown, "CurrencyCollectible");
    _count = F::Int(data, "_count", _count, "CurrencyCollectible");
    _textAnimationPath = F::String(data, "collectibleTextAnimation", _textAnimationPath, "CurrencyCollectible");
    _amountTextPath = F::String(data, "collectibleAmountText", _amountTextPath, "CurrencyCollectible");
}

void CurrencyCollectible::Awake() {
    CollectibleBase::Awake();
    // Assigned only when found, so a path that is empty or leads nowhere keeps the reference as it
    // was.
    if (auto* a = ChildComponent<engine::Animation>(GetTransform(), _textAnimationPath)) collectibleTextAnimation = a;
    if (auto* t = ChildComponent<engine::Text>(GetTransform(), _amountTextPath)) collectibleAmountText = t;
}

}  // namespace quorlin
