/*
 * Shows one reward stage: Prepare fills the reward slots and the needed score, stores the sorting
 * order and the state, and picks the look to go with them. The stored state then drives what
 * follows, as UnlockTheItem takes the unlock animation from it and OnClick the reaction to a
 * press. When Prepare is told to animate, the item looks locked whatever its state, until
 * UnlockTheItem is called. GetChestForRewardScreen builds on the sorting order kept by Prepare, so
 * Prepare has to run first.
 */
#include "game/Modules/Feature/SeasonalEvent/SeasonalEventScreenItem.h"

#include "engine/Animator.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "engine/SortingLayer.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "game/Modules/Art/SpriteLibrary/SpriteLibraryHelper.h"
#include "game/Modules/Audio/AudioManager.h"
#include "game/Modules/Monetization/Shop/ShopRewardLayouts.h"
#include "game/Modules/UI/NuboButton.h"
#include "game/Modules/UI/ScreenSortingHelper.h"
#include "game/Modules/Utils/HapticManager.h"

namespace quorlin {
namespace {

using F = engine::TemplateFields;
using State = SeasonalEventScreenItemState;
constexpr const char* kContext = "SeasonalEventScreenItem";
// The gift draws this far above its screen, so the reward screen's flight starts over it.
constexpr int kGiftSortingOffset = 100;

// Replaces the old list, so reading the data twice does not add up. Entries that are not strings
// are dropped and the later ones move up; since Prepare pairs icons with amounts by index, both
// lists need a valid path at every position to stay in step.
template <class T>
void ReadPaths(const nlohmann::json& data, const char* key, std::vector<engine::ChildRef<T>>& out) {
    out.clear();
    if (const auto it = data.find(key); it != data.end() && it->is_array())
        for (const auto& path : *it)
            if (path.is_string()) out.emplace_back().SetPath(path.get<std::string>());
}

}  // namespace

void SeasonalEventScreenItem::Deserialize(const nlohmann::json& data) {
    ReadPaths(data, "spriteUpdaters", spriteUpdaters);
    ReadPaths(data, "shopTextItems", shopTextItems);
    scoreText.SetPath(F::String(data, "scoreText", "", kContext));
    animator.SetPath(F::String(data, "animator", "", kContext));
    chestAnimator.SetPath(F::String(data, "chestAnimator", "", kContext));
    chest.SetPath(F::String(data, "chest", "", kContext));
    button.SetPath(F::String(data, "button", "", kContext));
    tooltip = F::String(data, "tooltip", "", kContext);
}

void SeasonalEventScreenItem::Prepare(const std::vector<RewardData>& rewards, int neededScore, int sorting,
                                      SeasonalEventScreenItemState state, bool animate) {
    // The list of amounts sets the number of slots, and an icon with no amount at its index is
    // left untouched. With 3 slots and 2 rewards, slots 0 and 1 are filled and slot 2 is hidden;
    // rewards beyond the last slot are not shown.
    for (size_t i = 0; i < shopTextItems.size(); ++i) {
        ShopTextItem* text = shopTextItems[i].Get(*this);
        engine::Image* icon = i < spriteUpdaters.size() ? spriteUpdaters[i].Get(*this) : nullptr;
        const bool shown = i < rewards.size();
        if (text) text->GetGameObject()->SetActive(shown);
        if (icon) icon->GetGameObject()->SetActive(shown);
        if (!shown) continue;
        if (icon)
            SpriteLibraryHelper::ShowOn(icon, SpriteLibraryHelper::GetSprite(rewards[i].Type, SpriteStyle::Default));
        if (text) text->UpdateVisuals(rewards[i]);
    }
    if (auto* text = scoreText.Get(*this)) text->SetText(std::to_string(neededScore));
    baseSorting = sorting;
    // Has to be stored before UpdateAnims, which reads it to choose the look.
    _state = state;
    UpdateAnims(animate);
    if (NuboButton* b = button.Get(*this)) {
        // Each opening prepares the item again: one reaction per press.
        if (_listener) b->RemoveListener(_listener);
        _listener = b->AddListener(engine::WeakCall(this, &SeasonalEventScreenItem::OnClick));
    }
    // Closes a tooltip left open by an earlier opening.
    if (engine::Transform* t = tooltip.empty() ? nullptr : GetTransform()->Find(tooltip))
        t->GetGameObject()->SetActive(false);
}

void SeasonalEventScreenItem::Play(const char* state) {
    if (auto* anim = animator.Get(*this)) anim->Play(state);
}

std::string SeasonalEventScreenItem::AnimatorState() const {
    auto* anim = animator.Get(*this);
    return anim ? anim->GetCurrentStateName() : std::string();
}

void SeasonalEventScreenItem::UpdateAnims(bool animate) {
    if (animate) return Play("ScreenItemLocked");  // it unlocks while the bar counts up
    switch (_state) {
        case State::Locked: return Play("ScreenItemLocked");
        case State::UnlockedLast: return Play("ScreenItemUnlocked");
        case State::UnlockedPrev: return Play("ScreenItemPassed");
    }
}

// Without animation this just settles on the look for the state, with no sound. With it, a Locked
// item returns before the two sounds, so they accompany reached stages only.
void SeasonalEventScreenItem::UnlockTheItem(bool animate) {
    if (!animate) return UpdateAnims(false);
    switch (_state) {
        case State::Locked: return;
        case State::UnlockedPrev: Play("ScreenItemPassed"); break;
        case State::UnlockedLast: Play("ScreenItemUnlock"); break;
    }
    AudioManager::PlayAudio(AudioType::SeasonalEventBarComplete);
    AudioManager::PlayAudio(AudioType::SeasonalEventButtonUnlock);
}

// Reacts without changing _state, so a further press gets the same reaction again.
void SeasonalEventScreenItem::OnClick() {
    switch (_state) {
        case State::Locked:
            AudioManager::PlayAudio(AudioType::ItemLocked);
            HapticManager::Play(HapticType::Low_Intensity);
            return Play("ScreenItemLockedClick");
        case State::UnlockedLast: return Play("ScreenItemUnlockedClick");
        case State::UnlockedPrev: return Play("ScreenItemPassedClick");
    }
}

engine::RectTransform* SeasonalEventScreenItem::GetChestForRewardScreen() {
    engine::RectTransform* gift = chest.Get(*this);
    if (!gift) return nullptr;
    engine::GameObject* object = gift->GetGameObject();
    auto* canvas = object->GetComponent<engine::Canvas>();
    // Reuses the canvas of an earlier call instead of adding a second one to the gift.
    if (!canvas) canvas = object->AddComponent<engine::Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingLayerName(engine::SortingLayer::IdToName(ScreenSortingHelper::sortingLayerId()));
    // A screen sorted at 20 puts its gift at 120.
    canvas->SetSortingOrder(kGiftSortingOffset + baseSorting);
    if (auto* anim = chestAnimator.Get(*this)) anim->Play("GiftboxReady");
    return gift;
}

void SeasonalEventScreenItem::OnDestroy() {
    // _listener stays 0 if Prepare never found a button, and then there is nothing to remove.
    if (NuboButton* b = button.Get(*this); b && _listener) b->RemoveListener(_listener);
}

}  // namespace quorlin
