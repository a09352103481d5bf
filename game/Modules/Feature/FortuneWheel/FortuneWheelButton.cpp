/*
 * Drives the saga button's animations from two inputs, the stored introduction flag and the wheel
 * ticket count. Enabling the object or a ticket change leads to PlayIdleAnimation once the
 * introduction was closed, and the idle states follow after a delay through PlayIdleNow. Every
 * state goes through Play, which also records its name for the button or for its badge.
 */
#include "game/Modules/Feature/FortuneWheel/FortuneWheelButton.h"

#include "engine/Animator.h"
#include "engine/DelayedCall.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "game/Modules/Feature/FortuneWheel/FortuneWheelManager.h"
#include "game/Modules/UI/ScreenManager.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"

namespace quorlin {
namespace {
constexpr double kIdleDelay = 0.33;

bool IntroClosed() {
    return PersistenceManager::Get(FortuneWheelManager::PersistedTypes::FortuneWheelIntroScreenShown);
}

// An animator without the state takes it as a trigger.
void Play(engine::Animator* animator, const std::string& state, std::string& last) {
    // Recorded before the null check, so the last state asked for can be read even where no
    // animator exists.
    last = state;
    if (!animator) return;
    if (animator->HasState(state))
        animator->Play(state);
    else
        animator->SetTrigger(state);
}
}  // namespace

void FortuneWheelButton::Awake() {
    // The base class wakes first, since registering the tracker calls OnInventorySpend right away
    // and that refreshes the button's visuals.
    BaseNuboFeatureSagaButton::Awake();
    // Called once right away, then at every change of the ticket count.
    _tracker = InventoryHelper::RegisterTracker(InventoryItemType::WheelSpinTicket,
                                                engine::WeakCall(this, &FortuneWheelButton::OnInventorySpend));
}

void FortuneWheelButton::OnDestroy() {
    BaseNuboFeatureSagaButton::OnDestroy();
    InventoryHelper::RemoveTracker(InventoryItemType::WheelSpinTicket, _tracker);
}

void FortuneWheelButton::OnEnable() {
    if (IntroClosed())
        PlayIdleAnimation();
    else
        PlayDisabledAnim();
}

void FortuneWheelButton::OnClick() { ScreenManager::ShowScreen(ScreenType::FortuneWheelScreen); }

// The new amount is ignored here. Before the introduction was closed, a ticket change refreshes
// the visuals but leaves the disabled animation in place.
void FortuneWheelButton::OnInventorySpend(int) {
    UpdateButtonVisuals();
    if (IntroClosed()) PlayIdleAnimation();
}

void FortuneWheelButton::SetTutorialHandNotification(bool state) {
    for (engine::Transform* part : {GetTutorialHandTransform(), GetNotificationIconTransform()})
        if (part) part->GetGameObject()->SetActive(state);
}

engine::Animator* FortuneWheelButton::TicketAnimator() const {
    engine::Transform* badge = GetTransform()->Find("TicketBadge");
    return badge ? badge->GetComponent<engine::Animator>() : nullptr;
}

// The delay also gives the collect animation 0.33 seconds when the idle is asked for right after
// it, as at the end of the introduction's flight.
void FortuneWheelButton::PlayIdleAnimation() {
    engine::DelayedCalls::Add(kIdleDelay, engine::WeakCall(this, &FortuneWheelButton::PlayIdleNow), true);
}

// Activity is tested when the delay has run out, not when the idle was asked for, as the button or
// its badge may have been hidden in between.
void FortuneWheelButton::PlayIdleNow() {
    if (GetGameObject()->ActiveInHierarchy())
        Play(GetGameObject()->GetComponent<engine::Animator>(), "WheelOfLuckSagaIdle", _lastAnimation);
    engine::Animator* ticket = TicketAnimator();
    if (ticket && ticket->GetGameObject()->ActiveInHierarchy())
        Play(ticket, "WheelOfLuckTicket_Idle", _lastTicketAnimation);
}

void FortuneWheelButton::PlayDisabledAnim() {
    Play(GetGameObject()->GetComponent<engine::Animator>(), "FortuneWheelDisabledAnim", _lastAnimation);
}

void FortuneWheelButton::PlayCollectAnim() {
    Play(GetGameObject()->GetComponent<engine::Animator>(), "FortuneWheelSagaHitAnimation", _lastAnimation);
}

}  // namespace quorlin
