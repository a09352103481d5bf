/*
 * Draws one step as a list row and answers presses on it. Prepare compares the row's step index
 * with the current step to get its status, and stores what a later press needs: the step, the lock
 * flag, the chest flag, the multiplier length and the sorting order. OnClicked and ShowTooltip
 * work from those stored values alone, so Prepare has to run before a press means anything.
 */
#include "game/Modules/Feature/StarCollection/StarCollectionScreenItem.h"

#include <string>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "game/Game/ChildComponent.h"
#include "game/Modules/Art/SpriteLibrary/SpriteLibraryHelper.h"
#include "game/Modules/Audio/AudioManager.h"
#include "game/Modules/UI/NuboButton.h"
#include "game/Modules/UI/Tooltip/MultiplierTooltip.h"
#include "game/Modules/UI/Tooltip/RewardTooltip.h"
#include "game/Modules/Utility/Inventory/RewardDataExtensions.h"
#include "game/Modules/Utils/HapticManager.h"

namespace quorlin {
namespace {
// A child missing from the row is skipped without an error.
void ShowChild(engine::Component& owner, const char* path, bool shown) {
    if (engine::Transform* t = owner.GetTransform()->Find(path)) t->GetGameObject()->SetActive(shown);
}
}  // namespace

// The listener is added here and not in Prepare, because a recycled row is prepared again for
// other steps and would otherwise gather one listener each time.
void StarCollectionScreenItem::Awake() {
    if (auto* button = GetGameObject()->GetComponent<NuboButton>())
        button->AddListener(engine::WeakCall(this, &StarCollectionScreenItem::OnClicked));
}

void StarCollectionScreenItem::Prepare(const StarCollectionHelper::StepData& step, int index, int count, int,
                                       StarCollectionScreen*, int sortingOrder) {
    // A copy, so the tooltip does not depend on the screen's step list, which is refilled whenever
    // the screen is prepared.
    _stepData = step;
    _sortingOrder = sortingOrder;
    if (auto* t = ChildComponent<engine::Text>(*this, "Index")) t->SetText(std::to_string(index + 1));
    // The lines join neighbouring rows: the last step is on top and has no line above it, the
    // first step has none below it.
    ShowChild(*this, "LineTop", index != count - 1);
    ShowChild(*this, "LineBottom", index != 0);

    // With step 3 current, 0 to 2 are collected, 3 is current and the later ones are locked. In a
    // complete collection the current index equals the step count, so each row is collected.
    const int current = StarCollectionHelper::GetStepDataIndex(false);
    const char* state = "CE_Normal";
    if (index < current) {
        status = StarCollectionScreenItemStatus::Collected;
        state = "CE_Collected";
    } else if (index == current) {
        status = StarCollectionScreenItemStatus::Current;
    } else {
        status = StarCollectionScreenItemStatus::Lock;
        state = "CE_Lock";
    }
    _isLocked = status == StarCollectionScreenItemStatus::Lock;
    // The animation is optional; the marks set below show the status even without it.
    if (auto* animator = GetGameObject()->GetComponent<engine::Animator>(); animator && animator->HasState(state))
        animator->Play(state);
    ShowChild(*this, "LockMark", _isLocked);
    ShowChild(*this, "CurrentMark", status == StarCollectionScreenItemStatus::Current);
    ShowChild(*this, "CollectedMark", status == StarCollectionScreenItemStatus::Collected);

    _isChest = step.IsChest();
    // Only the first reward is looked at. Anything but an X2Multiplier sets the length back to 0,
    // so a reused row does not keep the length of its earlier step.
    multiplierLength = !step.Reward.empty() && step.Reward.front().Type == InventoryItemType::X2Multiplier
                           ? step.Reward.front().Amount
                           : 0;
    if (auto* t = ChildComponent<engine::Text>(*this, "Amount")) t->SetText(step.GetAmount());
    SpriteLibraryHelper::ShowOn(ChildComponent<engine::Image>(*this, "Image"), step.GetSprite());
}

void StarCollectionScreenItem::OnClicked() {
    if (_isLocked) {
        AudioManager::PlayAudio(AudioType::ItemLocked);
        HapticManager::Play(HapticType::Low_Intensity);
    }
    // Also reached by locked rows: after the locked sound and haptic the player still sees what
    // the step will give.
    ShowTooltip();
}

void StarCollectionScreenItem::ShowTooltip() {
    if (status == StarCollectionScreenItemStatus::Collected) return;
    engine::Transform* image = GetTransform()->Find("Image");
    // Without an "Image" child the tooltip is anchored to the row itself.
    if (!image) image = GetTransform();
    const engine::Vector3 at = image->GetPosition();
    // The chest check comes first, so a chest that starts with a multiplier still lists all its
    // rewards. A single reward that is not a multiplier opens no tooltip.
    if (_isChest)
        RewardTooltip::ShowTooltip(image, image, at, at, 100, _stepData.Reward, HorizontalViewType::Dynamic,
                                   VerticalViewType::Dynamic, _sortingOrder);
    else if (multiplierLength > 0)
        MultiplierTooltip::ShowTooltip(image, image, at, at, 100, HorizontalViewType::Centered,
                                       VerticalViewType::Dynamic, multiplierLength, _sortingOrder);
}

}  // namespace quorlin
