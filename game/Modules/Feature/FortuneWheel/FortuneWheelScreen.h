#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/Tween.h"
#include "game/Modules/Feature/FortuneWheel/FortuneWheelData.h"
#include "game/Modules/UI/BaseScreen.h"
#include "game/Modules/Utility/Inventory/InventoryHelper.h"

namespace engine {
class CanvasGroup;
class Transform;
}  // namespace engine

namespace quorlin {

class FortuneWheelItem;
class NuboButton;

// The wheel: a spin for a rewarded advertisement or for one wheel ticket,
// then a panel that takes the prize once, or twice after a second
// advertisement. The prize and the sequence's step are committed when the
// spin starts (the prize granted, held back from the counters until it is
// claimed), so nothing is lost when the screen, the scene or the run goes;
// a screen hidden with the prize still held releases it.
// Parts by path:
//   Panel/Wheel (turns) with Item0 .. Item7 (FortuneWheelItem), Panel/TicketBar
//   with Text, Panel/RewardedSpinButton and Panel/TicketedSpinButton, each with
//   the overlay "Block", Panel/ExitButton, Panel/LevelLockPanel with Text,
//   X2Panel (a CanvasGroup) with Panel/RewardImage, Panel/RewardText,
//   Panel/X1ClaimButton and Panel/X2ClaimButton, and CoinFly (the coins'
//   CurvedCollect2ParametersMono).
class FortuneWheelScreen : public BaseScreen {
public:
    static constexpr float SpinSeconds = 4.5f;
    static constexpr float SpinTurns = 1080;
    // The segment stops this many degrees either side of upright, at random.
    static constexpr float StopSpread = 15;

    void PrepareOnce() override;
    void Prepare(const std::shared_ptr<BaseScreenParameters>& parameters) override;
    using BaseScreen::HideScreen;
    void HideScreen(const std::string& source) override;
    void OnDroppedBySceneChange() override;

    void UpdateTicketCount();
    void RewardedSpinClicked();
    void TicketedSpinClicked();
    void SpinUntil(int targetRewardId);
    void NormalClaimButtonClicked();
    void DoubleClaimButtonClicked();
    void CloseButtonClicked();

    bool ReadyToSpin() const { return readyToSpin; }
    // The prize of the last spin while it is held back.
    const std::optional<RewardData>& RewardCache() const { return rewardCache; }
    const FortuneWheelItem* TargetItem() const { return targetItem; }
    bool IsPrizePanelShown() const;
    // The rotation of the wheel and of the last spin's segment, in degrees.
    float WheelRotation() const;
    float TargetItemRotation() const;

protected:
    void OnDestroy() override;

private:
    FortuneWheelItem* Item(int index) const;
    void SetSpinButtons(bool interactable);
    void SetClaimButtons(bool interactable);
    void SetBlocks(bool shown);
    void ShowPrizePanel(bool shown);
    void OnSpinEnd();
    // Coins fly to the coin bar first; `finish` runs once either way.
    void FlyCoins(std::function<void()> finish);
    void FinishNormalClaim(int spin);
    void FinishDoubleClaim(int spin);
    // Lets go of what the last spin still holds: its held-back prize and a
    // doubling already paid for by an advertisement.
    void ReleaseHeld();

    engine::Transform* wheelTransform = nullptr;
    NuboButton* rewardedSpinButton = nullptr;
    NuboButton* ticketedSpinButton = nullptr;
    NuboButton* exitButton = nullptr;
    NuboButton* x1ClaimButton = nullptr;
    NuboButton* x2ClaimButton = nullptr;
    engine::CanvasGroup* x2PanelCanvas = nullptr;

    bool readyToSpin = true;
    engine::Sequence spinSequence;
    FortuneWheelItem* targetItem = nullptr;
    std::optional<RewardData> rewardCache;
    // The doubled copy owed once its advertisement was watched.
    std::optional<RewardData> _owedDouble;
    std::string _owedCustom;
    // Counts spins: a claim's delayed end acts only for its own spin.
    int _spin = 0;
    InventoryHelper::TrackerHandle _tickets;
    int _shownTickets = 0;
};

}  // namespace quorlin
