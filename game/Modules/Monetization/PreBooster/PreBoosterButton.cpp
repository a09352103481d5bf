/*
 * Drives one pre-booster button from three inputs: the level index, which decides the lock, the
 * inventory count, which arrives through a tracker, and the choice list kept by PreBoosterHelper.
 * Awake finds the data and children, Start registers the tap and the tracker, and Prepare brings
 * the button up to date for a screen. Taps and Prepare both go through ApplyState, which sets the
 * visuals and writes the choice back to the helper.
 */
#include "game/Modules/Monetization/PreBooster/PreBoosterButton.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "game/Modules/Monetization/PreBooster/PreBoosterHelper.h"
#include "game/Modules/Monetization/PreBooster/PreBoosterPurchaseScreenParameters.h"
#include "game/Modules/Monetization/PreBooster/PreBoosterScreen.h"
#include "game/Modules/UI/NuboButton.h"
#include "game/Modules/UI/ScreenManager.h"
#include "game/Modules/UI/ScreenType.h"
#include "game/Modules/Utility/Level/LevelHelper.h"

namespace quorlin {

void PreBoosterButton::Deserialize(const nlohmann::json& data) {
    _type = PreBoosterTypeField(data, "PreBoosterButton", _type);
}

void PreBoosterButton::Serialize(nlohmann::json& out) const { out["preBoosterType"] = static_cast<int>(_type); }

void PreBoosterButton::Awake() {
    // The data is looked up by type here and not again, so the type has to be set before Awake
    // runs.
    _data = PreBoosterHelper::GetPreBoosterData(_type);
    _button = engine::Tracked<NuboButton>(GetComponent<NuboButton>());
    auto child = [this](const char* path) -> engine::GameObject* {
        engine::Transform* t = GetTransform()->Find(path);
        return t ? t->GetGameObject() : nullptr;
    };
    auto text = [&](const char* path) -> engine::Text* {
        engine::GameObject* o = child(path);
        return o ? o->GetComponent<engine::Text>() : nullptr;
    };
    locked = child("Locked");
    deselected = child("Deselected");
    selected = child("Selected");
    addIcon = child("Add");
    countIcon = child("Count");
    lockedText = text("Locked/Text");
    countText = text("Count/Text");
    animation = engine::Tracked<engine::Animator>(GetComponent<engine::Animator>());
}

void PreBoosterButton::Start() {
    _started = true;
    if (NuboButton* b = _button.Get()) b->AddListener(engine::WeakCall(this, &PreBoosterButton::OnClick));
    _tracker = InventoryHelper::RegisterTracker(PreBoosterHelper::PreBoosterTypeToInventoryType(_type),
                                                engine::WeakCall(this, &PreBoosterButton::Track));
}

void PreBoosterButton::OnDestroy() {
    // Without Start no tracker was registered, so there is none to remove.
    if (_started) InventoryHelper::RemoveTracker(PreBoosterHelper::PreBoosterTypeToInventoryType(_type), _tracker);
}

void PreBoosterButton::SetActive(const engine::Tracked<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

// Keeps the count for ApplyState and picks the icon. Unlocked, a count of 0 shows the add icon and
// 3 shows the count icon; locked, both are hidden, though the text is still set.
void PreBoosterButton::Track(int count) {
    _count = count;
    // A locked button shows its lock alone.
    const bool lockedNow = isLocked();
    SetActive(addIcon, !lockedNow && count <= 0);
    SetActive(countIcon, !lockedNow && count > 0);
    if (engine::Text* t = countText.Get()) t->SetText(std::to_string(count));
}

bool PreBoosterButton::isLocked() const {
    // A pre-booster without its data cannot be priced or described: it stays locked.
    return !_data || LevelHelper::GetLevelIndex() < _data->OpenLevel;
}

// Reads the choice back from the helper, so a selection made earlier for the coming level shows
// again. It also lifts the input block and makes the button interactable.
void PreBoosterButton::Prepare(PreBoosterScreen* screen) {
    _preBoosterScreen = engine::Tracked<PreBoosterScreen>(screen);
    if (engine::Text* t = lockedText.Get()) t->SetText(fmt::format("LEVEL {0}", _data ? _data->OpenLevel : 0));
    _isSelected = PreBoosterHelper::IsPreBoosterSelected(_type);
    ApplyState(isLocked(), _isSelected);
    isInputBlocked = false;
    if (NuboButton* b = _button.Get()) b->SetInteractable(true);
}

void PreBoosterButton::ApplyState(bool isLocked, bool isSelected) {
    SetActive(locked, isLocked);
    // The icons depend on the lock as well as the count, so they are worked out again from the
    // last count. Until the tracker has reported one, they are left as they are.
    if (_count) Track(*_count);
    // Returns before the helper is called: applying the locked state does not touch the choice
    // list.
    if (isLocked) {
        SetActive(selected, false);
        SetActive(deselected, false);
        return;
    }
    _isSelected = isSelected;
    SetActive(selected, isSelected);
    SetActive(deselected, !isSelected);
    PreBoosterHelper::UpdateSelectionPreBooster(_type, isSelected);
}

void PreBoosterButton::OnClick() {
    // Passing the lock check also means the data is not null, so the purchase screen below
    // receives a real record.
    if (isInputBlocked || isLocked()) return;
    if (InventoryHelper::GetInventoryItem(PreBoosterHelper::PreBoosterTypeToInventoryType(_type)) > 0) {
        ApplyState(false, !_isSelected);
        return;
    }
    auto parameters = std::make_shared<PreBoosterPurchaseScreenParameters>();
    parameters->Data = _data;
    ScreenManager::ShowScreen(ScreenType::PreBoosterPurchaseScreen, parameters);
    if (PreBoosterScreen* screen = _preBoosterScreen.Get()) screen->HideScreen();
}

void PreBoosterButton::PlayClip(const char* clip) {
    engine::Animator* a = animation.Get();
    // An animator without the named state is left alone.
    if (a && a->HasState(clip)) a->Play(clip);
}

void PreBoosterButton::OnPointerDown() {
    if (isInputBlocked) return;
    _buttonPressState = ButtonPressState::PointerDown;
    PlayClip("PreBoosterButtonPress");
}

void PreBoosterButton::OnPointerExit() {
    if (isInputBlocked) return;
    // Only a press still held is released here. Leaving the button records PointerExit, so a
    // pointer-up that follows does not play the release clip a second time.
    if (_buttonPressState == ButtonPressState::PointerDown) PlayClip("PreBoosterButtonUnpress");
    _buttonPressState = ButtonPressState::PointerExit;
}

void PreBoosterButton::OnPointerUp() {
    if (isInputBlocked) return;
    if (_buttonPressState == ButtonPressState::PointerDown) PlayClip("PreBoosterButtonUnpress");
    _buttonPressState = ButtonPressState::PointerUp;
}

}  // namespace quorlin
