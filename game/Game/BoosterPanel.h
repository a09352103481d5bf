#pragma once
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "game/Modules/Utility/Inventory/InventoryHelper.h"
#include "game/Modules/Utility/Persistence/PersistedItem.h"

namespace engine {
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace quorlin {

class NuboButton;

// The bar under the board with the swap and the teleport button. Each button
// shows how many the player holds, stays locked before its start level,
// enters its booster's mode in the level controller when pressed (with an
// info popup that can close the mode again) and spends one when the booster
// has been used. A timed form (seconds left of Booster1Timed / Booster2Timed)
// gives one free use per level, and so does a pre-booster the level started
// with (PreBooster2 a swap, PreBooster3 a teleport). A button with none left plays a rewarded
// advertisement ("swap_ad" / "teleport_ad") when one is ready or a skip-ad
// ticket is held, and on any result but Failed grants one and enters the mode;
// otherwise it does not react. The tutorial can override a button's press,
// hide a popup's close button and take the buttons' transforms.
//
// Template: children "SwapButton" and "TeleportButton" (NuboButton, with
// "Count/Text", "Lock", "Empty", "Timed"), "SwapInfo" and "TeleportInfo"
// (the popups, each with a "Close" NuboButton).
class BoosterPanel : public engine::Component {
public:
    struct PersistedTypes {
        static inline const PersistedItem<int> TimedTooltipShown{"TimedTooltipShown", 0};
    };

    int swapStartLevel = 10;
    // Taught at level 12: a later start would leave the lesson waiting for a press that cannot come.
    int teleportStartLevel = 12;

    void SwapBoosterClick();
    void TeleportBoosterClick();
    void SwapBoosterCloseClick();
    void TeleportBoosterCloseClick();
    void SwapBoosterUsed();
    void TeleportBoosterUsed();
    void CloseSwapPopup();
    void CloseTeleportPopup();
    void OpenSwapPopup();
    void OpenTeleportPopup();
    void UpdateCounts();
    void HandleButtonVisuals();
    void UpdateBoosterCounts();
    void DeactivateButtons();
    void SetSwapButtonOverride(bool value) { _swap.overridden = value; }
    void SetTeleportButtonOverride(bool value) { _teleport.overridden = value; }
    void SetActiveSwapBoosterInfoCloseButton(bool active);
    void SetActiveTeleportBoosterInfoCloseButton(bool active);
    engine::Transform* GetSwapBoosterButtonTransform() const;
    engine::Transform* GetTeleportBoosterButtonTransform() const;
    engine::Transform* GetSwapInfoPopupTransform() const;
    engine::Transform* GetTeleportInfoPopupTransform() const;
    void DoWithFrameDelay(int frameDelay, std::function<void()> action);

    // For the interface and tests.
    int swapCount() const { return _swap.count; }
    int teleportCount() const { return _teleport.count; }
    bool isSwapPopupOpen() const { return _swap.popupOpen; }
    bool isTeleportPopupOpen() const { return _teleport.popupOpen; }
    bool isTimedSwapBoosterActive() const { return _swap.timedActive; }
    bool isTimedTeleportBoosterActive() const { return _teleport.timedActive; }
    bool isSwapFreeFromPreBooster() const { return _swap.preBoosterFreeUses > 0; }
    bool isTeleportFreeFromPreBooster() const { return _teleport.preBoosterFreeUses > 0; }
    int swapFreeUsesFromPreBooster() const { return _swap.preBoosterFreeUses; }
    int teleportFreeUsesFromPreBooster() const { return _teleport.preBoosterFreeUses; }
    NuboButton* SwapButton() const;
    NuboButton* TeleportButton() const;

    void Deserialize(const nlohmann::json& data) override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // One button with its popup and its booster.
    struct Side {
        bool swap = true;
        int startLevel = 0;
        InventoryItemType item = InventoryItemType::Booster1;
        InventoryItemType timedItem = InventoryItemType::Booster1Timed;
        const char* spendSource = "";
        const char* adPlacement = "";
        engine::Tracked<engine::Transform> button, popup;
        int count = 0;
        bool popupOpen = false;
        bool overridden = false;
        bool timedActive = false;         // the next use is free
        bool timedFromInventory = false;  // the timed form's free use of this level is still there
        int preBoosterFreeUses = 0;       // free uses from the pre-boosters this level started with
        bool timedClicked = false;
        bool adPending = false;
        InventoryHelper::TrackerHandle tracker;
    };

    Side& Other(Side& side) { return side.swap ? _teleport : _swap; }
    engine::GameObject* Part(const Side& side, const char* path) const;
    NuboButton* ButtonOf(const Side& side) const;
    bool Locked(const Side& side) const { return _currentLevel < side.startLevel; }
    bool Empty(const Side& side) const { return side.count <= 0 && !Locked(side) && !side.timedActive; }
    bool AdOrTicketAvailable() const;
    void Click(Side& side);
    void EnterMode(Side& side);
    void Used(Side& side);
    void CloseClick(Side& side);
    void OpenPopup(Side& side);
    void ClosePopup(Side& side);
    void EndTimedForm(Side& side);
    void ShowSide(Side& side);
    void Hide();
    void BindSide(Side& side, const char* buttonPath, const char* popupPath);

    Side _swap, _teleport;
    int _currentLevel = 0;
    bool _listening = false;
};

}  // namespace quorlin
