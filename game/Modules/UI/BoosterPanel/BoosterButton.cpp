/*
 * Drives one booster button as a state machine. Clicks, the timed tracker, finished plays and
 * purchases lead to RefreshState, where CalculateNewState picks a state from level, availability,
 * inventory and the current state; SetState then swaps the visual and tells BoosterController.
 * Selecting spends nothing: the cost is taken when the controller's used event arrives, which also
 * puts the button into Playing. Awake registers the button and Start wires clicks and computes the
 * first state, so Deserialize has to have filled the paths and data before them.
 */
#include "game/Modules/UI/BoosterPanel/BoosterButton.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <memory>

#include "engine/Animator.h"
#include "engine/Canvas.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/GraphicRaycaster.h"
#include "engine/Log.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "game/Modules/Audio/AudioManager.h"
#include "game/Modules/Monetization/Shop/ShopScreenParameters.h"
#include "game/Modules/UI/NuboButton.h"
#include "game/Modules/UI/ScreenManager.h"
#include "game/Modules/Utility/Inventory/InventoryHelper.h"
#include "game/Modules/Utility/Inventory/RewardData.h"
#include "game/Modules/Utility/Level/LevelHelper.h"

namespace quorlin {
namespace {
constexpr float kTooltipSeconds = 2.0f;
constexpr int kHighlightOrder = 100;
}  // namespace

void BoosterButton::Deserialize(const nlohmann::json& json) {
    using F = engine::TemplateFields;
    if (json.contains("data")) {
        std::string error;
        if (auto read = BoosterData::FromJson(json["data"], error))
            data = *read;
        else
            engine::Log::Error(error + "; the button keeps no booster");
    }
    _buttonPath = F::String(json, "button", _buttonPath, "BoosterButton");
    _closeButtonPath = F::String(json, "closeButton", _closeButtonPath, "BoosterButton");
    _tooltipPath = F::String(json, "tooltip", _tooltipPath, "BoosterButton");
    _tooltipTextPath = F::String(json, "tooltipText", _tooltipTextPath, "BoosterButton");
    if (json.contains("stateVisuals") && json["stateVisuals"].is_array()) {
        const auto& list = json["stateVisuals"];
        // Stops at the shorter of the two lists: three entries fill slots 0 to 2 and leave 3 to 7
        // as they were, and a ninth entry is ignored. An entry that is not a string still uses up
        // its slot, so later visuals keep their state's index.
        for (size_t i = 0; i < _stateVisualPaths.size() && i < list.size(); ++i)
            if (list[i].is_string()) _stateVisualPaths[i] = list[i].get<std::string>();
    }
}

engine::GameObject* BoosterButton::Child(const std::string& path) const {
    // An unset path means no child, which lets callers treat optional parts and missing ones
    // alike.
    if (path.empty()) return nullptr;
    engine::Transform* t = GetTransform()->Find(path);
    return t ? t->GetGameObject() : nullptr;
}

NuboButton* BoosterButton::boosterButton() const {
    engine::GameObject* o = Child(_buttonPath);
    // The button's own object is tried only when the path finds no child; a child without a
    // NuboButton gives null.
    return o ? o->GetComponent<NuboButton>() : GetGameObject()->GetComponent<NuboButton>();
}

NuboButton* BoosterButton::closeButton() const {
    engine::GameObject* o = Child(_closeButtonPath);
    return o ? o->GetComponent<NuboButton>() : nullptr;
}

engine::Animator* BoosterButton::TooltipAnimator() const {
    engine::GameObject* o = Child(_tooltipPath);
    return o ? o->GetComponent<engine::Animator>() : nullptr;
}

void BoosterButton::Awake() {
    // _registered remembers this choice, so OnDestroy unregisters only a button that was
    // registered.
    if (data.boosterType != BoosterType::None) {
        BoosterController::RegisterBoosterButton(data.boosterType, this);
        _registered = true;
    }
    // Any screen that closes takes the highlight of the open level with it.
    _screenClosed = ScreenManager::OnScreenClosed().Subscribe(
        engine::WeakCall(this, [](BoosterButton& self, ScreenType) { self.RemoveCanvasForInfoScreen(); }));
    if (engine::GameObject* text = Child(_tooltipTextPath))
        if (auto* label = text->GetComponent<engine::Text>())
            label->SetText(fmt::format("Unlocks at Level {}", data.openLevel));
}

void BoosterButton::Start() {
    // At its opening level the button stands above the screen that introduces it.
    if (LevelHelper::GetLevelIndex() == data.openLevel && !GetGameObject()->GetComponent<engine::Canvas>()) {
        // Added only when the object has no canvas yet. _highlight marks the canvas and raycaster
        // as this button's own, so RemoveCanvasForInfoScreen does not destroy a canvas that was
        // there before.
        auto* canvas = GetGameObject()->AddComponent<engine::Canvas>();
        canvas->SetOverrideSorting(true);
        canvas->SetSortingLayerName("Screens");
        canvas->SetSortingOrder(kHighlightOrder);
        GetGameObject()->AddComponent<engine::GraphicRaycaster>();
        _highlight = true;
    }
    InitTimed();
    auto click = engine::WeakCall(this, [](BoosterButton& self) { self.OnBoosterClicked(); });
    if (NuboButton* button = boosterButton()) {
        button->ClearListeners();
        button->AddListener(click);
    } else {
        engine::Log::Error("BoosterButton: no button at \"" + _buttonPath + "\"");
    }
    // The close button shares the click handler: on a selected booster it undoes the selection,
    // and it shares the 0.7 second click limit with the main button.
    if (NuboButton* close = closeButton()) close->AddListener(click);
    _used = BoosterController::OnBoosterUsed().Subscribe(
        engine::WeakCall(this, [](BoosterButton& self, BoosterType type) { self.OnBoosterUsed(type); }));
    RefreshState(false, false);
}

void BoosterButton::InitTimed() {
    // The only place that can turn _isTimedActive on; the tracker below only turns it off. The old
    // tracker is removed first, so calling this again leaves one registered, not two.
    _isTimedActive = InventoryHelper::GetInventoryItem(data.timedInventoryItemType) > 0;
    StopTimedTracking();
    _timedTracker = InventoryHelper::RegisterTracker(data.timedInventoryItemType,
                                                     engine::WeakCall(this, [](BoosterButton& self, int secondsLeft) {
                                                         if (secondsLeft > 0) return;
                                                         // Cleared before the refresh, because
                                                         // CalculateNewState reads it: at 0 seconds,
                                                         // AvailableTimed becomes Available with 2 units in
                                                         // stock and Exhausted with none. A booster that is
                                                         // Playing stays so.
                                                         self._isTimedActive = false;
                                                         self.RefreshState(false, false);
                                                         self.StopTimedTracking();
                                                     }));
    _tracking = true;
}

void BoosterButton::StopTimedTracking() {
    // Makes a second call harmless: the tracker may already be gone at expiry when OnDestroy calls
    // this.
    if (!_tracking) return;
    _tracking = false;
    InventoryHelper::RemoveTracker(data.timedInventoryItemType, _timedTracker);
}

void BoosterButton::OnDestroy() {
    StopTimedTracking();
    if (_registered) BoosterController::UnregisterBoosterButton(data.boosterType, this);
    _used.Reset();
    _screenClosed.Reset();
}

void BoosterButton::RefreshState(bool isClicked, bool isPlayFinished) {
    SetState(CalculateNewState(isClicked, isPlayFinished));
}

BoosterButtonState BoosterButton::CalculateNewState(bool isClicked, bool isPlayFinished) {
    using S = BoosterButtonState;
    // The checks run in order of precedence. At level 4 with an opening level of 5 the result is
    // Locked, whatever the stock or the click.
    if (LevelHelper::GetLevelIndex() < data.openLevel) return S::Locked;
    // Playing holds until a refresh says the play is finished, which
    // BoosterController::PlayFinished does; clicks and stock changes in between do not end it.
    if (!isPlayFinished && _internalState == S::Playing) return S::Playing;
    if (const auto* condition = BoosterController::AvailabilityCondition(data.boosterType);
        condition && !(*condition)())
        return S::Unavailable;
    if (isClicked) {
        // A click moves only within a pair, plain or timed, so a timed selection returns to
        // AvailableTimed.
        switch (_internalState) {
            case S::Available: return S::Selected;
            case S::Selected: return S::Available;
            case S::AvailableTimed: return S::SelectedTimed;
            case S::SelectedTimed: return S::AvailableTimed;
            case S::Exhausted: return S::Exhausted;
            default: return S::None;
        }
    }
    // The free timed use comes before stock: with 3 units and 40 seconds left the state is
    // AvailableTimed, and after that use it is Available. Without a click neither result is a
    // selected state, so a plain refresh also drops a selection.
    if (_isTimedActive && !_isTimedUsed) return S::AvailableTimed;
    // Units granted but still flying to the button do not count yet.
    return InventoryHelper::GetInventoryItem(data.inventoryItemType, true) < 1 ? S::Exhausted : S::Available;
}

void BoosterButton::SetState(BoosterButtonState state) {
    // An unchanged state raises no event, so repeated refreshes are silent.
    if (state == _internalState) return;
    const BoosterButtonState old = _internalState;
    // Stored before the event below, so a listener that asks State() gets the new value.
    _internalState = state;
    for (const std::string& path : _stateVisualPaths)
        if (engine::GameObject* visual = Child(path)) visual->SetActive(false);
    const int index = static_cast<int>(state);
    // All visuals are hidden by now; a value outside the slots, or an empty path, leaves none
    // showing.
    if (index >= 0 && index < static_cast<int>(_stateVisualPaths.size()))
        if (engine::GameObject* visual = Child(_stateVisualPaths[static_cast<size_t>(index)])) visual->SetActive(true);
    BoosterController::TriggerOnBoosterStateChanged(data.boosterType, old, state);
}

void BoosterButton::OnBoosterUsed(BoosterType type) {
    // The event is shared by all boosters, so each button picks out its own type.
    if (type != data.boosterType) return;
    // During timed play the first use costs no unit and sets _isTimedUsed, which is not cleared
    // again; the second use spends one. A failed spend is logged and the button still goes to
    // Playing.
    if (!_isTimedActive || _isTimedUsed) {
        if (!InventoryHelper::TrySpendItem(data.inventoryItemType, 1, kSpendSource, ""))
            engine::Log::Error(fmt::format("BoosterButton: booster {} was used with none to spend",
                                           static_cast<int>(data.boosterType)));
    } else {
        _isTimedUsed = true;
    }
    SetState(BoosterButtonState::Playing);
}

void BoosterButton::OnBoosterClicked() {
    const double now = engine::Clock::RealtimeSinceStartup();
    // Measured from the last accepted click: after one at 10.0, a click at 10.5 is dropped and one
    // at 10.8 passes, since the dropped click does not restart the wait.
    if (_lastClickedTime >= 0 && now - _lastClickedTime < ConsecutiveClickDisableDuration) return;
    _lastClickedTime = now;
    RemoveCanvasForInfoScreen();
    // While a blocking booster is Playing, the click ends here, though it has already removed the
    // highlight and counts for the click limit.
    for (BoosterType blocking : BoosterController::BoosterBlocks(data.boosterType))
        if (BoosterButton* other = BoosterController::GetBoosterButton(blocking);
            other && other->State() == BoosterButtonState::Playing)
            return;
    if (_internalState == BoosterButtonState::Locked) OnLockClicked();
    if (_internalState == BoosterButtonState::Exhausted && data.inGamePurchaseEnabled &&
        data.purchaseType == BoosterPurchaseType::Coin) {
        // With 60 coins and a price of 100 the shop opens and nothing is selected. The callback
        // captures nothing, so it does not depend on this button still existing; it refreshes
        // whichever buttons are registered by then.
        if (InventoryHelper::GetInventoryItem(InventoryItemType::Currency1) < data.currencyPrice) {
            auto shop = std::make_shared<ShopScreenParameters>();
            shop->source = kPanelSource;
            shop->hideScreenAfterPurchase = true;
            shop->onPurchaseComplete = [] {
                for (BoosterButton* button : BoosterController::BoosterButtons()) button->RefreshState(false, false);
            };
            ScreenManager::ShowScreen(ScreenType::ShopScreen, shop);
            return;
        }
        if (InventoryHelper::TrySpendItem(InventoryItemType::Currency1, data.currencyPrice, kPanelSource, "")) {
            InventoryHelper::AddInventoryItem(RewardData(data.inventoryItemType, 1), kPanelSource, "", false);
            AudioManager::PlayAudio(AudioType::CoinCollect);
            // Needed before the click refresh below: it turns Exhausted into Available, which the
            // click then turns into Selected. A click on Exhausted would stay Exhausted.
            RefreshState(false, false);
        }
    }
    // Toggles the selection: a booster just bought is selected at once.
    RefreshState(true, false);
}

void BoosterButton::OnLockClicked() {
    if (_isTooltipOpen) return;
    _isTooltipOpen = true;
    if (engine::Animator* animator = TooltipAnimator()) animator->SetTrigger("openTrigger");
    if (NuboButton* button = boosterButton()) button->SetInteractable(false);
    // The button may be destroyed within the two seconds, so the delayed call holds a tracked
    // reference and does nothing when it has become null.
    engine::Tracked<BoosterButton> self(this);
    engine::Tweens::DelayedCall(
        kTooltipSeconds,
        [self] {
            BoosterButton* b = self.Get();
            if (!b) return;
            if (engine::Animator* animator = b->TooltipAnimator()) animator->SetTrigger("closeTrigger");
            b->_isTooltipOpen = false;
            if (NuboButton* button = b->boosterButton()) button->SetInteractable(true);
        },
        true)
        .SetTarget(this);
}

void BoosterButton::RemoveCanvasForInfoScreen() {
    if (!_highlight) return;
    // Cleared first, so later clicks and screen closings return at once.
    _highlight = false;
    if (auto* raycaster = GetGameObject()->GetComponent<engine::GraphicRaycaster>())
        engine::GameObject::Destroy(raycaster);
    if (auto* canvas = GetGameObject()->GetComponent<engine::Canvas>()) engine::GameObject::Destroy(canvas);
}

}  // namespace quorlin
