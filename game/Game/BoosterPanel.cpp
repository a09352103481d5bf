/*
 * Runs the two booster buttons through one set of methods that work on a Side, so swap and
 * teleport differ in their data and in the controller calls chosen by the swap flag. Start binds
 * the buttons and events and works out what is locked, held or free. A press goes through Click to
 * EnterMode, which opens the popup and starts the mode in GameManager. The mode then ends in Used,
 * which takes the payment, or in CloseClick, which takes none. Visuals are computed from the Side
 * fields, so a change to those fields needs a refresh after it.
 */
#include "game/Game/BoosterPanel.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "game/Game/EventManager.h"
#include "game/Game/EventName.h"
#include "game/Game/GameManager.h"
#include "game/Game/PreBoosterInGame.h"
#include "game/Modules/Monetization/InAppAdvertisementAdapter/AdManagerAdapter.h"
#include "game/Modules/UI/NuboButton.h"
#include "game/Modules/UI/Tooltip/TimeLimitedBoosterTooltip.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"
#include "game/Modules/Utils/RoutineHelper.h"

namespace quorlin {
namespace {

// The banner offset is given in a canvas 2688 units high; this interface's is 1920.
constexpr float kBannerToCanvas = 1920.0f / 2688.0f;
constexpr float kTimedTooltipOffset = 150.0f;

}  // namespace

// Sets what tells the sides apart. The swap flag matters most, because callbacks capture it and
// use it to find their Side again.
void BoosterPanel::Awake() {
    _swap.swap = true;
    _swap.item = InventoryItemType::Booster1;
    _swap.timedItem = InventoryItemType::Booster1Timed;
    _swap.spendSource = "swap_booster";
    _swap.adPlacement = "swap_ad";
    _teleport.swap = false;
    _teleport.item = InventoryItemType::Booster2;
    _teleport.timedItem = InventoryItemType::Booster2Timed;
    _teleport.spendSource = "teleport_booster";
    _teleport.adPlacement = "teleport_ad";
}

// A value that is missing or not an integer leaves the default start level in place.
void BoosterPanel::Deserialize(const nlohmann::json& data) {
    if (data.contains("swapStartLevel") && data["swapStartLevel"].is_number_integer())
        swapStartLevel = data["swapStartLevel"].get<int>();
    if (data.contains("teleportStartLevel") && data["teleportStartLevel"].is_number_integer())
        teleportStartLevel = data["teleportStartLevel"].get<int>();
}

// Gives null when the button is gone or has no such child. Callers then skip that part, so a
// template lacking one loses just that display.
engine::GameObject* BoosterPanel::Part(const Side& side, const char* path) const {
    engine::Transform* button = side.button.Get();
    engine::Transform* t = button ? button->Find(path) : nullptr;
    return t ? t->GetGameObject() : nullptr;
}

NuboButton* BoosterPanel::ButtonOf(const Side& side) const {
    engine::Transform* button = side.button.Get();
    return button ? button->GetGameObject()->GetComponent<NuboButton>() : nullptr;
}

NuboButton* BoosterPanel::SwapButton() const { return ButtonOf(_swap); }
NuboButton* BoosterPanel::TeleportButton() const { return ButtonOf(_teleport); }

// Needs the Side's swap flag set beforehand, since the listeners copy it. They hold no reference
// to the Side itself and reach it through the panel that WeakCall passes in. A missing button is
// logged; a missing popup is passed over silently.
void BoosterPanel::BindSide(Side& side, const char* buttonPath, const char* popupPath) {
    side.button = GetTransform()->Find(buttonPath);
    side.popup = GetTransform()->Find(popupPath);
    if (!side.button) engine::Log::Error(fmt::format("BoosterPanel: no \"{}\" in the panel", buttonPath));
    if (NuboButton* button = ButtonOf(side))
        button->AddListener(engine::WeakCall(this, [swap = side.swap](BoosterPanel& self) {
            swap ? self.SwapBoosterClick() : self.TeleportBoosterClick();
        }));
    if (engine::Transform* popup = side.popup.Get()) {
        // Hidden to agree with popupOpen, which starts as false.
        popup->GetGameObject()->SetActive(false);
        if (engine::Transform* close = popup->Find("Close"))
            if (auto* closeButton = close->GetGameObject()->GetComponent<NuboButton>())
                closeButton->AddListener(engine::WeakCall(this, [swap = side.swap](BoosterPanel& self) {
                    swap ? self.SwapBoosterCloseClick() : self.TeleportBoosterCloseClick();
                }));
    }
}

void BoosterPanel::Start() {
    // Locked reads these copies, so changing the public start levels after this point has no
    // effect.
    _swap.startLevel = swapStartLevel;
    _teleport.startLevel = teleportStartLevel;
    // Room for the banner under the bar, unless the player owns no-ads.
    if (auto* rect = dynamic_cast<engine::RectTransform*>(GetTransform())) {
        // The factor is 5/7, so an offset of 140 raises the bar by 100 units.
        const float room = AdManagerAdapter::GetBannerAdOffset() * kBannerToCanvas;
        engine::Vector2 pos = rect->GetAnchoredPosition();
        rect->SetAnchoredPosition({pos.x, pos.y + room});
    }
    BindSide(_swap, "SwapButton", "SwapInfo");
    BindSide(_teleport, "TeleportButton", "TeleportInfo");
    EventManager::BindListeners("BoosterPanel",
                                {{EventName::SwapBoosterUsed, this, &BoosterPanel::SwapBoosterUsed},
                                 {EventName::TeleportBoosterUsed, this, &BoosterPanel::TeleportBoosterUsed},
                                 {EventName::LevelSuccess, this, &BoosterPanel::Hide},
                                 {EventName::LevelFailed, this, &BoosterPanel::Hide},
                                 {EventName::LevelResumeAfterFailed, this, &BoosterPanel::Hide},
                                 {EventName::CloseSwapPopup, this, &BoosterPanel::CloseSwapPopup},
                                 {EventName::CloseTeleportPopup, this, &BoosterPanel::CloseTeleportPopup}},
                                {});
    // Tells OnDestroy that there are listeners to unbind.
    _listening = true;

    // Must be read before the first refresh, because Locked compares against it. With a start
    // level of 10, level 9 is locked and level 10 is open.
    _currentLevel = LevelHelper::GetLevelIndex();
    UpdateCounts();
    HandleButtonVisuals();
    for (Side* side : {&_swap, &_teleport}) {
        if (side->startLevel != _currentLevel) continue;
        // The unlock is shown once, at the first attempt of the start level;
        // later attempts find the lock already gone.
        if (engine::GameObject* lock = Part(*side, "Lock")) lock->SetActive(false);
        engine::Log::Info(LevelHelper::GetLevelAttemptNumber() == 1
                              ? (side->swap ? "SwapButtonOpen" : "TeleportButtonOpen")
                              : "BoosterPanel: the lock of the start level is already open");
    }
    for (Side* side : {&_swap, &_teleport}) {
        // The tracker reports the seconds left. Nothing happens until they reach 0; then the
        // inventory's free use is gone, and the timed look goes too unless a pre-booster still
        // pays for the next use.
        side->tracker = InventoryHelper::RegisterTracker(
            side->timedItem, engine::WeakCall(this, [swap = side->swap](BoosterPanel& self, int secondsLeft) {
                Side& s = swap ? self._swap : self._teleport;
                if (secondsLeft > 0) return;
                s.timedFromInventory = false;
                // A free use from a pre-booster does not run out with the timed form's time.
                if (s.timedActive && s.preBoosterFreeUses == 0) self.EndTimedForm(s);
            }));
        side->timedFromInventory = InventoryHelper::GetInventoryItem(side->timedItem) > 0;
        // This is a count, not a flag: several free uses can be waiting, and Used takes them one
        // at a time.
        side->preBoosterFreeUses =
            PreBoosterInGame::Count(side->swap ? PreBoosterType::PreBooster2 : PreBoosterType::PreBooster3);
        if (side->preBoosterFreeUses > 0 && Locked(*side)) {
            engine::Log::Error(fmt::format("BoosterPanel: a free {} from a pre-booster in a level where it is locked",
                                           side->swap ? "swap" : "teleport"));
            // Dropped before timedActive is worked out, so that it cannot mark a locked button as
            // free. Click refuses a locked side, so the use could not be taken in this level
            // anyway.
            side->preBoosterFreeUses = 0;
        }
        side->timedActive = side->timedFromInventory || side->preBoosterFreeUses > 0;
        if (engine::GameObject* timed = Part(*side, "Timed")) timed->SetActive(side->timedActive);
    }
    // The first refresh ran before timedActive was known. With a count of 0 and a free use, it
    // showed the Empty overlay; this one removes it and hides the count badge.
    HandleButtonVisuals();

    if (PersistenceManager::Get(PersistedTypes::TimedTooltipShown) != 1) {
        // Looks at the inventory's timed form alone, so a pre-booster's free use does not bring up
        // the tooltip. When both sides have a timed form, the swap button gets it.
        Side* timed = _swap.timedFromInventory ? &_swap : _teleport.timedFromInventory ? &_teleport : nullptr;
        if (timed) {
            // Stored before the tooltip appears, so it counts as shown even if the button is gone
            // a frame later.
            PersistenceManager::Set(PersistedTypes::TimedTooltipShown, 1);
            // The delayed action holds its own tracked reference instead of the Side pointer,
            // which would dangle if the panel were destroyed within that frame.
            engine::Tracked<engine::Transform> button = timed->button;
            DoWithFrameDelay(1, [button] {
                engine::Transform* t = button.Get();
                if (!t) return;
                TimeLimitedBoosterTooltip::ShowTooltip(t, t, t->GetPosition(), t->GetPosition(), kTimedTooltipOffset,
                                                       HorizontalViewType::Dynamic, VerticalViewType::Dynamic);
            });
        }
    }
}

void BoosterPanel::OnDestroy() {
    if (_listening) EventManager::UnbindListeners("BoosterPanel");
    InventoryHelper::RemoveTracker(_swap.timedItem, _swap.tracker);
    InventoryHelper::RemoveTracker(_teleport.timedItem, _teleport.tracker);
}

void BoosterPanel::Hide() { GetGameObject()->SetActive(false); }

// Refreshes the cached counts that Click and Empty decide by. Call it after an inventory change
// and before HandleButtonVisuals, or the buttons are drawn from old numbers.
void BoosterPanel::UpdateCounts() {
    for (Side* side : {&_swap, &_teleport}) {
        side->count = InventoryHelper::GetInventoryItem(side->item);
        if (engine::GameObject* label = Part(*side, "Count/Text"))
            if (auto* text = label->GetComponent<engine::Text>()) text->SetText(std::to_string(side->count));
    }
}

bool BoosterPanel::AdOrTicketAvailable() const {
    // A held ticket is spent in place of the advertisement, so none needs to be ready then.
    return InventoryHelper::GetInventoryItem(InventoryItemType::SkipAdTicket) > 0 ||
           AdManagerAdapter::IsAdReady(ShowAdRequestType::Rewarded);
}

void BoosterPanel::ShowSide(Side& side) {
    const bool locked = Locked(side);
    const bool empty = Empty(side);
    if (engine::GameObject* badge = Part(side, "Count")) badge->SetActive(!side.timedActive);
    if (engine::GameObject* lock = Part(side, "Lock")) lock->SetActive(locked);
    if (engine::GameObject* overlay = Part(side, "Empty")) overlay->SetActive(empty);
    // An empty side stays pressable while an advertisement or ticket can fill it. With a count of
    // 0, no free use and neither of those, the button is dead and shows the Empty overlay. A
    // pending advertisement blocks it in every case.
    if (NuboButton* button = ButtonOf(side))
        button->SetInteractable(!locked && (!empty || AdOrTicketAvailable()) && !side.adPending);
}

void BoosterPanel::HandleButtonVisuals() {
    ShowSide(_swap);
    ShowSide(_teleport);
}

void BoosterPanel::UpdateBoosterCounts() {
    UpdateCounts();
    HandleButtonVisuals();
}

// Lasts until the next HandleButtonVisuals, which both Used and CloseClick run, so the buttons
// come back when the mode ends.
void BoosterPanel::DeactivateButtons() {
    for (Side* side : {&_swap, &_teleport})
        if (NuboButton* button = ButtonOf(*side)) button->SetInteractable(false);
}

void BoosterPanel::SwapBoosterClick() { Click(_swap); }
void BoosterPanel::TeleportBoosterClick() { Click(_teleport); }

// Tries the ways to pay in a fixed order: a free use, then a held booster, then an advertisement
// or ticket. Nothing is spent here on the first two; Used settles that once the booster has really
// been used.
void BoosterPanel::Click(Side& side) {
    // Cleared first so that a mark left by an earlier free press cannot make this use free.
    side.timedClicked = false;
    if (side.overridden) return;
    GameManager* controller = GameManager::instance();
    if (!controller || controller->IsLevelEnded() || Locked(side) || side.adPending) return;
    if (side.timedActive) {
        // Remembers how this press is to be paid, as timedActive may change before Used runs.
        side.timedClicked = true;
        EnterMode(side);
    } else if (side.count > 0) {
        DeactivateButtons();
        EnterMode(side);
    } else if (AdOrTicketAvailable()) {
        // Empty: one booster for an advertisement (or a ticket), then its mode.
        side.adPending = true;
        // Refreshed after adPending is set, so the button cannot be pressed again while the
        // advertisement runs.
        HandleButtonVisuals();
        const bool swap = side.swap;
        AdManagerAdapter::ShowRewardedAd({side.adPlacement, ""},
                                         engine::WeakCall(this, [swap](BoosterPanel& self, AdShowResult result) {
                                             Side& s = swap ? self._swap : self._teleport;
                                             // Cleared for every result, before any refresh;
                                             // otherwise the button would stay blocked.
                                             s.adPending = false;
                                             if (result == AdShowResult::Failed) {
                                                 self.HandleButtonVisuals();
                                                 return;
                                             }
                                             // Granted before the level is checked, so the player
                                             // keeps the booster even if the level ended
                                             // meanwhile.
                                             InventoryHelper::AddInventoryItem(s.item, 1, s.adPlacement);
                                             self.UpdateCounts();
                                             GameManager* gm = GameManager::instance();
                                             if (!gm || gm->IsLevelEnded()) return self.HandleButtonVisuals();
                                             self.DeactivateButtons();
                                             self.EnterMode(s);
                                         }));
        return;
    } else {
        return;
    }
    // Sent after EnterMode has opened the popup. A press that went to an advertisement has
    // returned before this.
    EventManager::TriggerEvent(side.swap ? EventName::SwapBoosterClicked : EventName::TeleportBoosterClicked);
}

// Common entry for free, held and just granted boosters. The caller has already decided how the
// use is paid.
void BoosterPanel::EnterMode(Side& side) {
    // One mode at a time: the other popup goes, or closing it would end this mode.
    Side& other = Other(side);
    if (other.popupOpen) ClosePopup(other);
    OpenPopup(side);
    GameManager* controller = GameManager::instance();
    if (!controller) return;
    side.swap ? controller->ActivateSwapBooster() : controller->ActivateTeleportBooster();
}

void BoosterPanel::SwapBoosterUsed() { Used(_swap); }
void BoosterPanel::TeleportBoosterUsed() { Used(_teleport); }

// Settles one finished use. Say a side has one pre-booster use and the inventory's timed use: the
// first call takes the count from 1 to 0 and leaves the timed form on, and the second clears
// timedFromInventory and ends it. A third use needs a held booster.
void BoosterPanel::Used(Side& side) {
    GameManager* controller = GameManager::instance();
    // Goes by the mark from the press, not by timedActive, so a use begun as free stays free even
    // if the time runs out before it is finished.
    if (side.timedClicked) {
        if (controller)
            ++(side.swap ? controller->useCounts.swapBoosterTimedUseCount
                         : controller->useCounts.teleportBoosterTimedUseCount);
        side.timedClicked = false;
        // The pre-boosters' free uses go first; a timed form's own free use of this level stays.
        if (side.preBoosterFreeUses > 0) {
            --side.preBoosterFreeUses;
            if (side.preBoosterFreeUses == 0 && !side.timedFromInventory) EndTimedForm(side);
        } else {
            // Only this level's claim is cleared. The timed item stays in the inventory, and Start
            // reads it again for the next panel.
            side.timedFromInventory = false;
            EndTimedForm(side);
        }
    } else {
        if (controller)
            ++(side.swap ? controller->useCounts.swapBoosterUseCount : controller->useCounts.teleportBoosterUseCount);
        // The count is read at the spend, not trusted from the press.
        if (InventoryHelper::GetInventoryItem(side.item) <= 0 ||
            !InventoryHelper::TrySpendItem(side.item, 1, side.spendSource))
            engine::Log::Error(
                fmt::format("BoosterPanel: a {} was used but none could be spent", side.swap ? "swap" : "teleport"));
    }
    // Counts come first, since the visuals depend on them. The refresh also makes the buttons
    // pressable again after Click switched them off.
    UpdateCounts();
    HandleButtonVisuals();
    ClosePopup(side);
    if (controller) side.swap ? controller->DeactivateSwapBooster() : controller->DeactivateTeleportBooster();
}

// Takes away the free look and brings back the count badge through the refresh. It leaves
// timedFromInventory alone, so callers clear that beforehand.
void BoosterPanel::EndTimedForm(Side& side) {
    side.timedActive = false;
    side.preBoosterFreeUses = 0;
    if (engine::GameObject* timed = Part(side, "Timed")) timed->SetActive(false);
    HandleButtonVisuals();
}

void BoosterPanel::SwapBoosterCloseClick() { CloseClick(_swap); }
void BoosterPanel::TeleportBoosterCloseClick() { CloseClick(_teleport); }

// Leaves the mode without paying. Dropping timedClicked does not use up the free use: timedActive
// and the pre-booster count are untouched, so the next press is free again.
void BoosterPanel::CloseClick(Side& side) {
    side.timedClicked = false;
    HandleButtonVisuals();
    ClosePopup(side);
    if (GameManager* controller = GameManager::instance())
        side.swap ? controller->DeactivateSwapBooster() : controller->DeactivateTeleportBooster();
}

void BoosterPanel::OpenPopup(Side& side) {
    side.popupOpen = true;
    if (engine::Transform* popup = side.popup.Get()) popup->GetGameObject()->SetActive(true);
    engine::Log::Info(side.swap ? "SwapBoosterPopupOpen" : "TeleportBoosterPopupOpen");
}

void BoosterPanel::ClosePopup(Side& side) {
    // A use, a close press and a close event can all lead here; those that come after the first do
    // nothing and log nothing.
    if (!side.popupOpen) return;
    side.popupOpen = false;
    if (engine::Transform* popup = side.popup.Get()) popup->GetGameObject()->SetActive(false);
    engine::Log::Info(side.swap ? "SwapBoosterPopupClose" : "TeleportBoosterPopupClose");
}

// These event handlers close just the popup. Unlike CloseClick, they neither end the controller's
// mode nor refresh the buttons.
void BoosterPanel::CloseSwapPopup() { ClosePopup(_swap); }
void BoosterPanel::CloseTeleportPopup() { ClosePopup(_teleport); }
void BoosterPanel::OpenSwapPopup() { OpenPopup(_swap); }
void BoosterPanel::OpenTeleportPopup() { OpenPopup(_teleport); }

// Affects the Close child alone; the popup's own visibility and popupOpen stay as they are.
void BoosterPanel::SetActiveSwapBoosterInfoCloseButton(bool active) {
    if (engine::Transform* popup = _swap.popup.Get())
        if (engine::Transform* close = popup->Find("Close")) close->GetGameObject()->SetActive(active);
}

void BoosterPanel::SetActiveTeleportBoosterInfoCloseButton(bool active) {
    if (engine::Transform* popup = _teleport.popup.Get())
        if (engine::Transform* close = popup->Find("Close")) close->GetGameObject()->SetActive(active);
}

// These four give null before Start has bound the sides, and also when the template lacks the
// child, so callers must check.
engine::Transform* BoosterPanel::GetSwapBoosterButtonTransform() const { return _swap.button.Get(); }
engine::Transform* BoosterPanel::GetTeleportBoosterButtonTransform() const { return _teleport.button.Get(); }
engine::Transform* BoosterPanel::GetSwapInfoPopupTransform() const { return _swap.popup.Get(); }
engine::Transform* BoosterPanel::GetTeleportInfoPopupTransform() const { return _teleport.popup.Get(); }

// The routine is given no link to the panel, so an action that touches scene objects must check
// that they still exist, as the tooltip's action does.
void BoosterPanel::DoWithFrameDelay(int frameDelay, std::function<void()> action) {
    RoutineHelper::DoWithFrameDelay(frameDelay, std::move(action));
}

}  // namespace quorlin
