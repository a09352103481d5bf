/*
 * Shows the win-streak factor and carries it to the multiplier gauge. A caller stores a callback
 * through one of the animation methods, GoToTarget starts the flight, and Arrive hands over the
 * factor and runs the callback. The callback lives in one slot shared by all these methods, and
 * OnDestroy empties it if the badge goes first.
 */
#include "game/Modules/Feature/WinStreakMultiplier/WinStreakMultiplierBadge.h"

#include "engine/Animator.h"
#include "engine/DelayedCall.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "game/Game/ChildComponent.h"
#include "game/Modules/Art/CurvedCollect/CurvedCollect.h"
#include "game/Modules/Audio/AudioManager.h"
#include "game/Modules/Feature/Multiplier/MultiplierManager.h"
#include "game/Modules/Utility/Collectible/RewardTarget.h"
#include "game/Modules/Utility/Collectible/RewardTargetHelper.h"
#include "game/Modules/Utils/HapticManager.h"
#include "game/Modules/Utils/NumberFormat.h"

namespace quorlin {

void WinStreakMultiplierBadge::Deserialize(const nlohmann::json& data) {
    Component::Deserialize(data);
    flyTime = engine::TemplateFields::Float(data, "flyTime", flyTime, "WinStreakMultiplierBadge");
}

void WinStreakMultiplierBadge::Serialize(nlohmann::json& out) const {
    Component::Serialize(out);
    out["flyTime"] = flyTime;
}

// Sets both the text and the amount that Arrive passes on. The bar's fill writes the text alone on
// each tick, so ShownText can run ahead of MultiplyAmount until the bar calls this at the end of
// the fill.
void WinStreakMultiplierBadge::UpdateMultiplierAmount(float factor) {
    _multiplyAmount = factor;
    if (auto* text = ChildComponent<engine::Text>(*this, "Text")) text->SetText("x" + FormatOptionalDigits(factor, 1));
}

std::string WinStreakMultiplierBadge::ShownText() const {
    auto* text = ChildComponent<engine::Text>(*this, "Text");
    return text ? text->GetText() : std::string();
}

// Only stores the callback and plays the state if the animator has it; nothing here waits for the
// animation or starts the flight. A callback stored earlier is replaced without being run.
void WinStreakMultiplierBadge::PlayFillAnimation(std::function<void()> callback) {
    _onReachedToTarget = std::move(callback);
    if (auto* animator = GetGameObject()->GetComponent<engine::Animator>();
        animator && animator->HasState("WinStreakMultiplierBadgeFillAnim"))
        animator->Play("WinStreakMultiplierBadgeFillAnim");
}

void WinStreakMultiplierBadge::PlayBadgeFlyAnimation() { GoToTarget(); }

void WinStreakMultiplierBadge::PlayBadgeFlyAnimationAfterPass(std::function<void()> callback) {
    _onReachedToTarget = std::move(callback);
    // The weak call matters because the badge may be destroyed during the delay; OnDestroy then
    // completes the stored callback instead.
    engine::DelayedCalls::Add(kFlyDelayAfterPass, engine::WeakCall(this, &WinStreakMultiplierBadge::GoToTarget));
}

void WinStreakMultiplierBadge::GoToTarget() {
    if (_flying) return;
    // Set before the target lookup so that a second call cannot start another flight. It is not
    // cleared on landing, so one badge flies at most once.
    _flying = true;
    const auto [target, targetRect] = RewardTargetHelper::TryGetTarget(RewardTargetType::MultiplierGage);
    auto* selfRect = GetGameObject()->GetComponent<engine::RectTransform>();
    if (!target || !targetRect || !selfRect) {
        Arrive();
        return;
    }
    auto collect = CurvedCollect::NewCollect(selfRect, targetRect, flyTime);
    collect->SetMultipleMove(PrefabReference(GetGameObject()), 1, 1).SetDestroyOnComplete(true);
    collect->SetOnSingleCreate([](engine::GameObject* flying) {
        if (auto* animator = flying ? flying->GetComponent<engine::Animator>() : nullptr;
            animator && animator->HasState("WinStreakMultiplierBadgeFlyAnim"))
            animator->Play("WinStreakMultiplierBadgeFlyAnim");
    });
    // Badge and target may both be gone by the time the flight ends, so each is tracked and
    // checked again here. Without the badge, OnDestroy has already dealt with the callback.
    collect->SetOnSequenceComplete(
        [self = engine::Tracked<WinStreakMultiplierBadge>(this), t = engine::Tracked<RewardTarget>(target)] {
            AudioManager::PlayAudio(AudioType::RewardBoostersHitToButton);
            if (RewardTarget* reached = t.Get()) reached->OnSequenceComplete(InventoryItemType::X2Multiplier);
            HapticManager::Play(HapticType::Medium_Intensity);
            if (WinStreakMultiplierBadge* badge = self.Get()) badge->Arrive();
        });
    collect->Play();
}

// The gauge gets the factor before the callback runs, so whatever follows in the flow finds it
// updated.
void WinStreakMultiplierBadge::Arrive() {
    MultiplierManager::UpdateDividerOnStart(_multiplyAmount);
    // The slot is emptied before the call, so a callback that destroys the badge does not get run
    // a second time by OnDestroy.
    auto reached = std::move(_onReachedToTarget);
    _onReachedToTarget = nullptr;
    if (reached) reached();
}

void WinStreakMultiplierBadge::OnDestroy() {
    // Gone before it landed: the flow step it carries still completes.
    auto reached = std::move(_onReachedToTarget);
    _onReachedToTarget = nullptr;
    if (reached) reached();
}

}  // namespace quorlin
