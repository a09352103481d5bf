/*
 * Shows one reward and later flies it to its counter, releasing the held-back amount on landing.
 * Prepare fills in the picture, amount and completion, and may first fly the item into its slot;
 * Move then needs what Prepare stored. Move either sends the item itself or hides it and sends
 * several copies of another prefab, each landing releasing a share. The flight's state lives in a
 * shared block instead of in the item, so its callbacks can finish the release and report
 * completion after the item is gone.
 */
#include "game/Modules/UI/RewardScreen/RewardScreenItem.h"

#include <nlohmann/json.hpp>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/RectTransform.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "game/Modules/Art/CurvedCollect/CurvedCollect.h"
#include "game/Modules/Art/CurvedCollect/CurvedCollectExtensions.h"
#include "game/Modules/Art/CurvedCollect/CurvedCollectParameters.h"
#include "game/Modules/Art/SpriteLibrary/SpriteLibraryHelper.h"
#include "game/Modules/Audio/AudioManager.h"
#include "game/Modules/Utility/Collectible/RewardTarget.h"
#include "game/Modules/Utility/Collectible/RewardTargetHelper.h"
#include "game/Modules/Utility/Inventory/InventoryHelper.h"
#include "game/Modules/Utility/Inventory/RewardDataExtensions.h"

namespace quorlin {
namespace {
constexpr const char* kContext = "RewardScreenItem";

// The state of one item's flight home, shared by its callbacks: they may run
// after the item itself is gone (a scene switch settles every flight).
struct HomeFlight {
    RewardData reward;
    int copies = 1;
    // Landings so far; its value before each increment is the zero-based index that picks that
    // landing's share.
    int landed = 0;
    engine::Tracked<RewardTarget> target;
    RewardTargetPulse pulse;
    float sizeMultiply = 1.5f;
    float speedMultiplier = 10;
    engine::Ease ease = engine::Ease::OutQuad;
    std::function<void()> complete;
};
}  // namespace

void RewardScreenItem::Deserialize(const nlohmann::json& data) {
    using F = engine::TemplateFields;
    using E = CurvedCollectExtensions;
    // The raw data is kept so that Serialize can write back the settings it does not list itself,
    // such as the curves. "type" is left out of that copy.
    _fields = data;
    _fields.erase("type");
    textMeshProUGUI.SetPath(F::String(data, "textMeshProUGUI", "", kContext));
    image.SetPath(F::String(data, "image", ".", kContext));
    const int type = F::Int(data, "spriteType", static_cast<int>(spriteType), kContext);
    // A number outside the enum is ignored and the current value stays; style and size curve type
    // below are guarded the same way.
    if (SpriteTypes::IsValid(type)) spriteType = static_cast<SpriteType>(type);
    const int style = F::Int(data, "spriteStyle", static_cast<int>(spriteStyle), kContext);
    if (style >= 0 && style < SpriteStyleCount) spriteStyle = static_cast<SpriteStyle>(style);
    _animator.SetPath(F::String(data, "_animator", ".", kContext));
    _coinDisappearAnimation = F::String(data, "_coinDisappearAnimation", _coinDisappearAnimation, kContext);
    _time = F::Float(data, "_time", _time, kContext);
    startRandom = F::Float(data, "startRandom", startRandom, kContext);
    movementRandom = F::Float(data, "movementRandom", movementRandom, kContext);
    startDelay = F::Float(data, "startDelay", startDelay, kContext);
    spawnCooldown = F::Float(data, "spawnCooldown", spawnCooldown, kContext);
    _movementCurve = E::ReadCurve(data, "_movementCurve", _movementCurve, kContext);
    _speedCurve = E::ReadCurve(data, "_speedCurve", _speedCurve, kContext);
    _sizeCurve = E::ReadCurve(data, "_sizeCurve", _sizeCurve, kContext);
    const int sizeType = F::Int(data, "_sizeCurveType", static_cast<int>(_sizeCurveType), kContext);
    if (sizeType >= 0 && sizeType <= 3) _sizeCurveType = static_cast<SizeCurveType>(sizeType);
    animationObject = F::String(data, "animationObject", animationObject, kContext);
    spawnAmount = F::Int(data, "spawnAmount", spawnAmount, kContext);
    coinSizeMultiply = F::Float(data, "coinSizeMultiply", coinSizeMultiply, kContext);
    coinAnimationSpeedMultiplier =
        F::Float(data, "coinAnimationSpeedMultiplier", coinAnimationSpeedMultiplier, kContext);
    coinAnimationEase =
        engine::Eases::FromNameOr(F::String(data, "coinAnimationEase", "OutQuad", kContext), engine::Ease::OutQuad);
}

void RewardScreenItem::Serialize(nlohmann::json& out) const {
    for (const auto& [key, value] : _fields.items()) out[key] = value;
    // Written after the stored fields so that they win: SetSprite and the public members can
    // change these four values after loading.
    out["spriteType"] = static_cast<int>(spriteType);
    out["spriteStyle"] = static_cast<int>(spriteStyle);
    out["startDelay"] = startDelay;
    out["spawnAmount"] = spawnAmount;
}

// Stores the choice as well as showing it, because Prepare draws the sprite again from the stored
// type and style.
void RewardScreenItem::SetSprite(SpriteType type, SpriteStyle style) {
    spriteType = type;
    spriteStyle = style;
    SpriteLibraryHelper::ShowOn(Image(), SpriteLibraryHelper::GetSprite(spriteType, spriteStyle));
}

float RewardScreenItem::GetCoinDisappearAnimationLength() const {
    engine::Animator* a = animator();
    return a ? a->GetClipLength(_coinDisappearAnimation) : 0;
}

// Resets the completion state, so an item can be prepared anew. The item's own sprite settings
// decide the picture, while the reward supplies only the amount text.
void RewardScreenItem::Prepare(const RewardData& reward, int totalRewardCount, Action onComplete,
                               bool transitionEnabled, CurvedCollectParameters* collectParameters,
                               engine::RectTransform* targetRect, Action onTransitionComplete) {
    SpriteLibraryHelper::ShowOn(Image(), SpriteLibraryHelper::GetSprite(spriteType, spriteStyle));
    if (engine::Animator* a = animator()) {
        // Items idle out of step with each other.
        a->Play("GenericRewardIdle", static_cast<float>(engine::Random::Range(0, 6)) * 0.02f);
    }
    _completeAction = std::move(onComplete);
    _completed = false;
    _rewardData = reward;
    _totalRewardCount = totalRewardCount;
    if (engine::Text* amount = AmountText()) amount->SetText(RewardDataExtensions::GetText(reward));

    engine::RectTransform* rect = GetGameObject()->GetRectTransform();
    // If any piece of the flight is missing, the item is put at anchored position zero. A
    // requested transition still reports its end, so a caller counting landings is not left
    // waiting.
    if (!transitionEnabled || !collectParameters || !targetRect || !rect) {
        if (rect) rect->SetAnchoredPosition({0, 0});
        if (transitionEnabled && onTransitionComplete) onTransitionComplete();
        return;
    }
    // The settings object belongs to the caller and is changed here: its start, goal and spawn
    // flag are overwritten for this item.
    collectParameters->StartingFrom = rect;
    collectParameters->GoingTo = targetRect;
    collectParameters->SpawnInstance = false;
    // Tracked handles stand in for raw pointers because item or slot may be destroyed during the
    // flight. The landing is then still reported, just without the reparenting.
    engine::Tracked<RewardScreenItem> self(this);
    engine::Tracked<engine::RectTransform> slot(targetRect);
    CurvedCollect::Build(*collectParameters, [self, slot, onTransitionComplete] {
        // Back under its slot once it has landed.
        if (RewardScreenItem* item = self.Get(); item && slot.Get()) item->GetTransform()->SetParent(slot.Get(), true);
        if (onTransitionComplete) onTransitionComplete();
    })->Play();
}

// The flag is set and the action emptied before the call, so an action that leads back here cannot
// run twice.
void RewardScreenItem::Complete() {
    if (_completed) return;
    _completed = true;
    auto action = std::move(_completeAction);
    _completeAction = nullptr;
    if (action) action();
}

// Call it once per Prepare: each call releases the reward's full amount again, as nothing here
// marks it as released.
void RewardScreenItem::Move() {
    auto [target, rect] = RewardTargetHelper::TryGetTarget(_rewardData.Type);
    if (!target || !rect) {
        // Nowhere to fly: the amount is released at once, so nothing stays hidden.
        InventoryHelper::ReduceDelayed(_rewardData.Type, _rewardData.Amount);
        Complete();
        return;
    }
    // A lone reward leaves at once. With a startDelay of 0.2, an item on a screen of two or more
    // rewards waits 0.2, and a single one waits 0.
    const float delay = _totalRewardCount == 1 ? 0 : startDelay;
    auto flight = std::make_shared<HomeFlight>();
    flight->reward = _rewardData;
    // A spawnAmount of zero or less still gives one copy, so there is a landing to release the
    // amount.
    flight->copies = std::max(spawnAmount, 1);
    flight->target = target;
    flight->pulse.SetTarget(rect);
    flight->sizeMultiply = coinSizeMultiply;
    flight->speedMultiplier = coinAnimationSpeedMultiplier;
    flight->ease = coinAnimationEase;
    // The completion travels with the flight: the item may go before the flight ends.
    auto action = std::make_shared<Action>(std::move(_completeAction));
    // From here the flight owns the completion. Marking the item completed keeps Complete from
    // running anything on its own.
    _completeAction = nullptr;
    _completed = true;
    // The action sits behind a shared pointer, so all copies of this callback see it emptied after
    // the first run.
    flight->complete = [action] {
        auto run = std::move(*action);
        *action = nullptr;
        if (run) run();
    };

    engine::RectTransform* own = GetGameObject()->GetRectTransform();
    auto data = CurvedCollect::NewCollect(own, rect, _time);
    data->SetMovementCurve(_movementCurve)
        .SetSpeedCurve(_speedCurve)
        .SetSizeCurve(_sizeCurve, _sizeCurveType)
        .SetStartRandom(startRandom)
        .SetMovementRandom(movementRandom)
        .SetSpawnDelay(delay, 0)
        .SetDestroyOnComplete(true);
    const InventoryItemType type = _rewardData.Type;
    const bool coins = type == InventoryItemType::Currency1;
    if (flight->copies == 1) {
        // With a single copy the item itself flies; its animator is switched off so that it stops
        // driving the object during the flight.
        if (engine::Animator* a = animator()) a->SetEnabled(false);
        data->SetOnSingleMoveStart(
                [](engine::GameObject*) { AudioManager::PlayAudio(AudioType::RewardScreenItemFlow); })
            .SetOnSingleComplete([flight] {
                AudioManager::PlayAudio(AudioType::RewardBoostersHitToButton);
                // The amount is released before the completion runs, so whoever is told of the end
                // already finds the counter's amount free.
                InventoryHelper::ReduceDelayed(flight->reward.Type, flight->reward.Amount);
                if (flight->complete) flight->complete();
                if (RewardTarget* t = flight->target.Get()) t->OnSequenceComplete(flight->reward.Type);
            });
    } else {
        // The item is hidden because copies of animationObject fly in its place.
        GetGameObject()->SetActive(false);
        data->SetMultipleMove(PrefabReference(animationObject), spawnCooldown, flight->copies)
            .SetOnFirstMoveStart([coins](engine::GameObject*) {
                AudioManager::PlayAudio(coins ? AudioType::CoinCollect : AudioType::RewardScreenItemFlow);
            })
            .SetOnSingleComplete([flight] {
                // With three copies the landings get the indexes 0, 1 and 2.
                const int i = flight->landed++;
                // Sounds at every second landing: with five copies at indexes 0, 2 and 4.
                if (i % 2 == 0) AudioManager::PlayAudio(AudioType::RewardCoinHitToBar);
                // The reward's amount is split over the copies and each landing frees its own
                // share; a share of zero skips the inventory call.
                const int release = RewardTargetPulse::AmountOfLanding(flight->reward.Amount, flight->copies, i);
                if (release > 0) InventoryHelper::ReduceDelayed(flight->reward.Type, release);
                if (RewardTarget* t = flight->target.Get()) t->OnSingleComplete(flight->reward.Type);
                flight->pulse.Punch(flight->sizeMultiply, flight->speedMultiplier, flight->ease);
            })
            .SetOnSequenceComplete([flight] {
                // Completion waits for the whole sequence here, not for single landings, which
                // only release shares and pulse the counter.
                if (flight->complete) flight->complete();
                if (RewardTarget* t = flight->target.Get()) t->OnSequenceComplete(flight->reward.Type);
            });
        // Only coin copies get the appear and rotate clips, and a copy without an animator is
        // passed over.
        if (coins) {
            data->SetOnSingleCreate([](engine::GameObject* copy) {
                if (auto* a = copy->GetComponent<engine::Animator>()) a->Play("CoinAppear");
            });
            data->SetOnSingleMoveStart([](engine::GameObject* copy) {
                if (auto* a = copy->GetComponent<engine::Animator>()) a->Play("CoinRotate");
            });
        }
    }
    // Comes last, since the callbacks and the copy count have to be in place before the flight
    // starts.
    data->Play();
}

}  // namespace quorlin
