/*
 * Keeps the saga map's x2 button in step with the inventory's x2 amount and opens the x2 pop-up
 * when clicked. Awake subscribes to the amount, and OnX2Amount turns each change into an animation
 * once UpdateButtonVisuals has set isActive. For the gauge, Start applies the factor at once if
 * time is already landed, while TakeX2Multiplier registers a token that brings it by flight.
 */
#include "game/Modules/Feature/Multiplier/X2MultiplierButton.h"

#include <memory>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "game/Game/ChildComponent.h"
#include "game/Modules/Feature/Multiplier/MultiplierCollectible.h"
#include "game/Modules/Feature/Multiplier/MultiplierManager.h"
#include "game/Modules/Feature/Multiplier/MultiplierPopUp.h"
#include "game/Modules/Feature/Multiplier/X2MultiplierVisualUpdater.h"
#include "game/Modules/UI/ScreenManager.h"

namespace quorlin {

void X2MultiplierButton::Awake() {
    BaseNuboFeatureSagaButton::Awake();
    _tracker = InventoryHelper::RegisterTracker(InventoryItemType::X2Multiplier,
                                                engine::WeakCall(this, &X2MultiplierButton::OnX2Amount));
}

void X2MultiplierButton::Start() {
    if (MultiplierManager::IsX2Active())
        MultiplierManager::UpdateDividerOnStart(MultiplierManager::X2_MULTIPLIER_AMOUNT);
}

void X2MultiplierButton::OnDestroy() {
    BaseNuboFeatureSagaButton::OnDestroy();
    InventoryHelper::RemoveTracker(InventoryItemType::X2Multiplier, _tracker);
}

void X2MultiplierButton::OnClick() {
    ScreenManager::ShowScreen(ScreenType::MultiplierPopUp,
                              std::make_shared<MultiplierPopUpParameters>(ScreenOpenType::Button, nullptr));
}

void X2MultiplierButton::Prepare(bool isFeatureEnabled) {
    BaseNuboFeatureSagaButton::Prepare(isFeatureEnabled);
    // Hidden after the base class's work, so this has the last word on Visuals.
    if (!MultiplierManager::IsX2MultiplierButtonOpen())
        if (engine::Transform* visuals = GetTransform()->Find("Visuals")) visuals->GetGameObject()->SetActive(false);
}

void X2MultiplierButton::UpdateButtonVisuals(bool isFeatureEnabled) {
    BaseNuboFeatureSagaButton::UpdateButtonVisuals(isFeatureEnabled);
    if (!isFeatureEnabled) return;
    if (MultiplierManager::ShouldShowIntro()) {
        // Holds back the amount animations in OnX2Amount, so they do not replace the intro's
        // disabled look.
        isIntro = true;
        Play("X2CollectibleDisabled");
    }
    if (auto* updater = ChildComponent<X2MultiplierVisualUpdater>(*this, "Visuals/X2VisualUpdater")) updater->Prepare();
    if (engine::Transform* visuals = GetTransform()->Find("Visuals")) visuals->GetGameObject()->SetActive(true);
    isActive = true;
}

void X2MultiplierButton::TakeX2Multiplier() {
    if (MultiplierManager::IsX2Active()) return;
    auto* token = ChildComponent<MultiplierCollectible>(*this, "Visuals/Collectible");
    // Leaves before the divider is raised, since no token would arrive to lower it again.
    if (!token) return;
    // Shown until its flight starts (the token hides itself then).
    token->GetGameObject()->SetActive(true);
    MultiplierManager::RegisterCollectible(token);
    // Raises the gauge's divider until the token lands: a total of 4 over a divider of 2 shows 2,
    // then 4 once the landing divides it back to 1.
    MultiplierManager::TriggerDividerRequested(MultiplierManager::X2_MULTIPLIER_AMOUNT);
    token->SetMultiplyAmount(MultiplierManager::X2_MULTIPLIER_AMOUNT);
}

void X2MultiplierButton::PlayAppearAnimation() {
    // The qualified call bypasses this class's override, so the intro test does not run again.
    BaseNuboFeatureSagaButton::UpdateButtonVisuals();
    Play("X2CollectibleEnable");
}

void X2MultiplierButton::OnX2Amount(int newAmount) {
    // Returns without storing the amount, so the first one accepted later still counts as the
    // first and picks an idle state.
    if (!isActive || isIntro) return;
    if (!_lastAmount) {
        Play(newAmount > 0 ? "X2CollectibleActiveIdle" : "X2CollectibleDeactiveIdle");
    } else if (*_lastAmount <= 0 && newAmount > 0) {
        Play("X2CollectibleAppearAnimation");
    } else if (*_lastAmount > 0 && newAmount <= 0) {
        Play("X2CollectibleDisappearAnimation");
    } else if (newAmount > *_lastAmount && *_lastAmount > 0) {
        // Only a rise on top of time already held gets here: 300 to 900 plays the hit, while a
        // countdown from 300 to 299 plays nothing.
        Play("X2CollectibleHit");
    }
    _lastAmount = newAmount;
}

void X2MultiplierButton::Play(const std::string& state) {
    _lastAnimation = state;
    auto* animator = GetGameObject()->GetComponent<engine::Animator>();
    if (!animator) return;
    // The name serves as a state if the animator has one, otherwise as a trigger.
    if (animator->HasState(state))
        animator->Play(state);
    else
        animator->SetTrigger(state);
}

}  // namespace quorlin
