/*
 * Runs a prize wheel from the spin to the claim. A click picks the next result id; once the ticket
 * is spent or the advertisement watched, the prize is committed but held back from the counters,
 * and the wheel turns to the segment with that id. OnSpinEnd then opens the prize panel, where a
 * claim releases the held prize, alone or with a second copy. readyToSpin blocks a new spin until
 * the claim ends or the screen is prepared again, rewardCache keeps what is still to be released,
 * and _spin tells a late claim callback whether its spin is still the current one.
 */
#include "game/Modules/Feature/FortuneWheel/FortuneWheelScreen.h"

#include <fmt/format.h>

#include <string>

#include "engine/Animator.h"
#include "engine/CanvasGroup.h"
#include "engine/DelayedCall.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "engine/TweenShortcuts.h"
#include "game/Game/ChildComponent.h"
#include "game/Modules/Art/CurvedCollect2/CurvedCollect2Manager.h"
#include "game/Modules/Art/CurvedCollect2/CurvedCollect2ParametersMono.h"
#include "game/Modules/Art/SpriteLibrary/SpriteLibraryHelper.h"
#include "game/Modules/Audio/AudioManager.h"
#include "game/Modules/Feature/DailyQuest/DailyQuestHelper.h"
#include "game/Modules/Feature/FortuneWheel/FortuneWheelItem.h"
#include "game/Modules/Feature/FortuneWheel/FortuneWheelManager.h"
#include "game/Modules/Monetization/InAppAdvertisementAdapter/AdManagerAdapter.h"
#include "game/Modules/UI/NuboButton.h"
#include "game/Modules/UI/ScreenButton.h"
#include "game/Modules/Utility/Collectible/RewardTargetHelper.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "game/Modules/Utility/Inventory/RewardDataExtensions.h"
#include "game/Modules/Utility/Level/LevelHelper.h"

namespace quorlin {
namespace {
constexpr const char* kSource = "wheel_of_luck";
constexpr const char* kDoubleSource = "wheel_of_luck_x2";
// A claim ends this long after its flight, on unscaled time.
constexpr double kClaimEndDelay = 0.1;

void SetActive(const engine::Component& owner, const char* path, bool active) {
    if (engine::Transform* t = owner.GetTransform()->Find(path)) t->GetGameObject()->SetActive(active);
}

// A button that cannot be pressed shows dimmed (a CanvasGroup on it).
void SetInteractable(NuboButton* button, bool interactable) {
    if (!button) return;
    button->SetInteractable(interactable);
    if (auto* group = button->GetGameObject()->GetComponent<engine::CanvasGroup>())
        group->SetAlpha(interactable ? 1 : 0.5f);
}

void PlayNormal(NuboButton* button) {
    auto* animator = button ? button->GetGameObject()->GetComponent<engine::Animator>() : nullptr;
    if (!animator) return;
    if (animator->HasState("Normal"))
        animator->Play("Normal");
    else
        animator->SetTrigger("Normal");
}

// Reads the count without the second argument that UpdateTicketCount passes: the spin checks go by
// this number, the bar's text by the other one.
int Tickets() { return InventoryHelper::GetInventoryItem(InventoryItemType::WheelSpinTicket); }

// The spin's prize and step, committed before the wheel turns.
void CommitSpin(bool rewarded, int id, const RewardData& reward, bool heldBack) {
    // heldBack may be true only when a screen will later release the amount through ReduceDelayed;
    // with no screen left the prize goes in with false, as nothing here would release it.
    InventoryHelper::AddInventoryItem(reward, kSource, std::to_string(id), heldBack);
    DailyQuestHelper::AddDailyQuestProgression(DailyQuestId::FortuneWheelSpin, 1);
    // The click handlers read the next id before this step moves on; a failed advertisement or
    // ticket payment returns before this call, so the step stays put.
    FortuneWheelManager::IncrementResultId(rewarded);
}
}  // namespace

FortuneWheelItem* FortuneWheelScreen::Item(int index) const {
    const std::string path = "Panel/Wheel/Item" + std::to_string(index);
    return ChildComponent<FortuneWheelItem>(*this, path.c_str());
}

// The tracker registered here keeps its handle in _tickets until OnDestroy gives it back;
// registering again without that would lose the first handle.
void FortuneWheelScreen::PrepareOnce() {
    wheelTransform = GetTransform()->Find("Panel/Wheel");
    rewardedSpinButton = WireScreenButton(*this, "Panel/RewardedSpinButton",
                                          engine::WeakCall(this, &FortuneWheelScreen::RewardedSpinClicked));
    ticketedSpinButton = WireScreenButton(*this, "Panel/TicketedSpinButton",
                                          engine::WeakCall(this, &FortuneWheelScreen::TicketedSpinClicked));
    exitButton =
        WireScreenButton(*this, "Panel/ExitButton", engine::WeakCall(this, &FortuneWheelScreen::CloseButtonClicked));
    x1ClaimButton = WireScreenButton(*this, "X2Panel/Panel/X1ClaimButton",
                                     engine::WeakCall(this, &FortuneWheelScreen::NormalClaimButtonClicked));
    x2ClaimButton = WireScreenButton(*this, "X2Panel/Panel/X2ClaimButton",
                                     engine::WeakCall(this, &FortuneWheelScreen::DoubleClaimButtonClicked));
    x2PanelCanvas = ChildComponent<engine::CanvasGroup>(*this, "X2Panel");
    // The count follows every change, a doubled ticket prize included.
    _tickets = InventoryHelper::RegisterTracker(
        InventoryItemType::WheelSpinTicket,
        engine::WeakCall(this, [](FortuneWheelScreen& self, int) { self.UpdateTicketCount(); }));
}

void FortuneWheelScreen::Prepare(const std::shared_ptr<BaseScreenParameters>& parameters) {
    BaseScreen::Prepare(parameters);
    const int level = LevelHelper::GetLevelIndex();
    const int open = ConfigSystem::GetInt(ConfigKey::FortuneWheel_OpenLevel);
    // The opening level itself counts as open: with open at 10, level 9 shows the lock and hides
    // the ticket bar, and level 10 does the reverse.
    SetActive(*this, "Panel/LevelLockPanel", level < open);
    SetActive(*this, "Panel/TicketBar", level >= open);
    if (engine::Transform* lock = GetTransform()->Find("Panel/LevelLockPanel"))
        for (engine::Text* text : lock->GetGameObject()->GetComponentsInChildren<engine::Text>(true))
            text->SetText(fmt::format("Wheel of Luck will unlock at Level {0}!", open));

    const std::optional<FortuneWheelData> data = FortuneWheelManager::GetData();
    if (!data) {
        // The wheel is closed (the file's fault is logged): nothing to spin.
        HideScreen();
        return;
    }
    for (int i = 0; i < FortuneWheelData::SegmentCount; ++i) {
        if (FortuneWheelItem* item = Item(i))
            item->Init(data->data[static_cast<size_t>(i)]);
        else
            engine::Log::Error("FortuneWheelScreen: the wheel has no segment " + std::to_string(i));
    }
    // A spin cut short by a closing starts over as a fresh wheel.
    spinSequence.Kill();
    // The old sequence must be dead before this flag is set, or its end would open the prize panel
    // over the fresh wheel. A rewarded spin whose advertisement fails after the screen was hidden
    // relies on this reset, since its callback returns without touching the flag.
    readyToSpin = true;
    ShowPrizePanel(false);
    SetBlocks(false);
    SetInteractable(exitButton, true);
    SetInteractable(rewardedSpinButton, true);
    UpdateTicketCount();
}

// Enables the ticket button from the count alone, so code that wants it off must call
// SetSpinButtons(false) afterwards. The tracker can also run this during a spin; the check of
// readyToSpin in TicketedSpinClicked refuses the click then.
void FortuneWheelScreen::UpdateTicketCount() {
    const int shown = InventoryHelper::GetInventoryItem(InventoryItemType::WheelSpinTicket, true);
    if (auto* text = ChildComponent<engine::Text>(*this, "Panel/TicketBar/Text")) text->SetText(std::to_string(shown));
    SetInteractable(ticketedSpinButton, shown > 0);
}

void FortuneWheelScreen::SetSpinButtons(bool interactable) {
    SetInteractable(rewardedSpinButton, interactable);
    SetInteractable(ticketedSpinButton, interactable && Tickets() > 0);
}

void FortuneWheelScreen::SetClaimButtons(bool interactable) {
    SetInteractable(x1ClaimButton, interactable);
    SetInteractable(x2ClaimButton, interactable);
}

void FortuneWheelScreen::SetBlocks(bool shown) {
    SetActive(*this, "Panel/RewardedSpinButton/Block", shown);
    SetActive(*this, "Panel/TicketedSpinButton/Block", shown);
}

void FortuneWheelScreen::ShowPrizePanel(bool shown) { SetActive(*this, "X2Panel", shown); }

bool FortuneWheelScreen::IsPrizePanelShown() const {
    engine::Transform* panel = GetTransform()->Find("X2Panel");
    return panel && panel->GetGameObject()->ActiveSelf();
}

float FortuneWheelScreen::WheelRotation() const { return wheelTransform ? wheelTransform->GetEulerAngles().z : 0; }

float FortuneWheelScreen::TargetItemRotation() const {
    return targetItem ? targetItem->GetTransform()->GetEulerAngles().z : 0;
}

void FortuneWheelScreen::RewardedSpinClicked() {
    if (!readyToSpin || !isScreenActive) return;
    const std::optional<FortuneWheelData> data = FortuneWheelManager::GetData();
    const int id = FortuneWheelManager::GetNextResultId(true);
    if (!data || id < 0) return;
    // Cleared before the advertisement opens, so a second click while it shows cannot start
    // another spin. The id and reward are copied into the callback, which then commits what was
    // chosen at the click.
    readyToSpin = false;
    const RewardData reward = data->data[static_cast<size_t>(id)].reward;
    SetSpinButtons(false);
    SetInteractable(exitButton, false);
    AdManagerAdapter::ShowRewardedAd(
        AdCallerInfo{kSource, std::to_string(id)},
        [self = engine::Tracked<FortuneWheelScreen>(this), id, reward](AdShowResult result) {
            FortuneWheelScreen* screen = self.Get();
            // A hidden screen is treated like a destroyed one: it has run ReleaseHeld already, so
            // a prize held back now would miss that release.
            if (screen && !screen->isScreenActive) screen = nullptr;
            if (result == AdShowResult::Failed) {
                if (!screen) return;
                screen->readyToSpin = true;
                SetInteractable(screen->exitButton, true);
                screen->SetSpinButtons(true);
                return;
            }
            // Watched (or skipped, which counts): the spin is the player's
            // even when the wheel is no longer there to turn.
            CommitSpin(true, id, reward, screen != nullptr);
            if (!screen) return;
            screen->rewardCache = reward;
            screen->SpinUntil(id);
        });
}

void FortuneWheelScreen::TicketedSpinClicked() {
    if (!readyToSpin || !isScreenActive || Tickets() <= 0) return;
    const std::optional<FortuneWheelData> data = FortuneWheelManager::GetData();
    const int id = FortuneWheelManager::GetNextResultId(false);
    if (!data || id < 0) return;
    SetInteractable(exitButton, false);
    readyToSpin = false;
    const RewardData reward = data->data[static_cast<size_t>(id)].reward;
    // The ticket is paid before anything is granted. When the payment fails, only readyToSpin and
    // the exit button have changed, so only these two are put back.
    if (!InventoryHelper::TrySpendItem(InventoryItemType::WheelSpinTicket, 1, kSource, std::to_string(id))) {
        readyToSpin = true;
        SetInteractable(exitButton, true);
        return;
    }
    // This order matters: UpdateTicketCount would light the ticket button again if it ran after
    // SetSpinButtons(false) with tickets left.
    UpdateTicketCount();
    SetSpinButtons(false);
    rewardCache = reward;
    CommitSpin(false, id, reward, true);
    SpinUntil(id);
}

// Expects the prize to be committed and rewardCache to be set, since it only turns the wheel and
// leads to OnSpinEnd. The new value of _spin makes the claims of earlier spins stale.
void FortuneWheelScreen::SpinUntil(int targetRewardId) {
    ++_spin;
    SetBlocks(true);
    targetItem = nullptr;
    for (int i = 0; i < FortuneWheelData::SegmentCount && !targetItem; ++i)
        if (FortuneWheelItem* item = Item(i); item && item->Data().id == targetRewardId) targetItem = item;
    // Without a segment or a wheel the turn is skipped but the panel still opens, so the prize can
    // be claimed; without a segment DoubleClaimButtonClicked refuses the doubling.
    if (!targetItem || !wheelTransform) {
        engine::Log::Error("FortuneWheelScreen: no segment " + std::to_string(targetRewardId) + " to turn to");
        OnSpinEnd();
        return;
    }
    // Turning by the segment's current angle brings it upright from wherever the last spin left
    // it. With start 0, a 90 and r 10, end is -1180; the segment goes from 90 to -1090, which is
    // -10 on the circle, the same as -r.
    const float a = targetItem->GetTransform()->GetEulerAngles().z;
    const float r = engine::Random::Range(-StopSpread, StopSpread);
    const float start = wheelTransform->GetLocalEulerAngles().z;
    // Clockwise by three turns and the segment's own angle: it stops at -r,
    // within the spread of upright. Full turns are kept, not wrapped.
    const float end = start + (-SpinTurns - (a + r));
    engine::Transform* wheel = wheelTransform;
    spinSequence = engine::Tweens::NewSequence();
    spinSequence.AppendCallback([] { AudioManager::PlayAudio(AudioType::FortuneWheelSpin); });
    spinSequence.Append(engine::Tweens::Custom(SpinSeconds, [wheel, start, end](float p) {
                            engine::Vector3 euler = wheel->GetLocalEulerAngles();
                            euler.z = start + (end - start) * p;
                            wheel->SetLocalEulerAngles(euler);
                        }).SetEase(engine::Ease::OutQuad));
    spinSequence.AppendInterval(0.2f);
    spinSequence.AppendCallback(engine::WeakCall(this, &FortuneWheelScreen::OnSpinEnd));
    spinSequence.SetTarget(this);
}

void FortuneWheelScreen::OnSpinEnd() {
    const RewardData reward = targetItem ? targetItem->Data().reward : rewardCache.value_or(RewardData());
    if (auto* image = ChildComponent<engine::Image>(*this, "X2Panel/Panel/RewardImage"))
        if (auto sprite = SpriteLibraryHelper::GetSprite(reward.Type, SpriteStyle::Default)) image->SetSprite(*sprite);
    if (auto* text = ChildComponent<engine::Text>(*this, "X2Panel/Panel/RewardText"))
        text->SetText(RewardDataExtensions::GetText(reward));
    // The alpha goes to 0 before the panel is activated, so it fades in from nothing instead of
    // flashing at the alpha left by the last fade.
    if (x2PanelCanvas) x2PanelCanvas->SetAlpha(0);
    ShowPrizePanel(true);
    AudioManager::PlayAudio(AudioType::FortuneWheelClaim);
    SetBlocks(false);
    // Runs after the 0.2 second fade, or at once without a canvas group, and undoes the
    // SetClaimButtons(false) of the last claim. The spin buttons light up too, but readyToSpin is
    // still false, so a click on them does nothing until a claim has finished.
    const auto ready = [self = engine::Tracked<FortuneWheelScreen>(this)] {
        FortuneWheelScreen* screen = self.Get();
        if (!screen) return;
        screen->SetClaimButtons(true);
        SetInteractable(screen->exitButton, true);
        screen->SetSpinButtons(true);
    };
    if (!x2PanelCanvas) {
        ready();
        return;
    }
    spinSequence = engine::Tweens::NewSequence();
    spinSequence.Append(engine::Tweens::Fade(x2PanelCanvas, 1.0f, 0.2f));
    spinSequence.AppendCallback(ready);
    spinSequence.SetTarget(this);
}

void FortuneWheelScreen::FlyCoins(std::function<void()> finish) {
    auto [coinBar, rect] = RewardTargetHelper::TryGetTarget(InventoryItemType::Currency1);
    auto* fly = ChildComponent<CurvedCollect2ParametersMono>(*this, "X2Panel/Panel/CoinFly");
    // A flight needs all three parts. A claim ends only through finish, so the path without a
    // flight has to call it as well, or the panel would stay open with its claim buttons off.
    if (!coinBar || !rect || !fly) {
        // No coin bar in this scene: the coins are counted without a flight.
        finish();
        return;
    }
    CurvedCollect2Manager::PlayTo(
        fly->bucket, rect, [] { AudioManager::PlayAudio(AudioType::RewardCoinHitToBar); }, std::move(finish));
}

void FortuneWheelScreen::NormalClaimButtonClicked() {
    if (!rewardCache || !IsPrizePanelShown()) return;
    // rewardCache stays set until the delayed end, so the disabled buttons are what keep a second
    // press from starting another claim.
    SetClaimButtons(false);
    PlayNormal(x1ClaimButton);
    const int spin = _spin;
    auto finish = [self = engine::Tracked<FortuneWheelScreen>(this), spin] {
        engine::DelayedCalls::Add(
            kClaimEndDelay,
            [self, spin] {
                if (FortuneWheelScreen* screen = self.Get()) screen->FinishNormalClaim(spin);
            },
            true);
    };
    // The amount is released only after the flight has ended, so the counter does not run ahead of
    // the coins; other prizes skip straight to the delay.
    if (rewardCache->Type == InventoryItemType::Currency1)
        FlyCoins(finish);
    else
        finish();
}

void FortuneWheelScreen::FinishNormalClaim(int spin) {
    // A closing in between has released the prize already.
    if (spin != _spin) return;
    ShowPrizePanel(false);
    readyToSpin = true;
    if (rewardCache) InventoryHelper::ReduceDelayed(rewardCache->Type, rewardCache->Amount);
    rewardCache.reset();
}

void FortuneWheelScreen::DoubleClaimButtonClicked() {
    if (!rewardCache || !targetItem || !IsPrizePanelShown()) return;
    SetClaimButtons(false);
    AudioManager::PlayAudio(AudioType::Button);
    const RewardData reward = targetItem->Data().reward;
    const int id = targetItem->Data().id;
    PlayNormal(x2ClaimButton);
    const int spin = _spin;
    AdManagerAdapter::ShowRewardedAd(
        AdCallerInfo{kDoubleSource, std::to_string(id)},
        [self = engine::Tracked<FortuneWheelScreen>(this), reward, id, spin](AdShowResult result) {
            FortuneWheelScreen* screen = self.Get();
            if (result == AdShowResult::Failed) {
                if (screen) screen->SetClaimButtons(true);
                return;
            }
            if (!screen) {
                // The screen went with its scene (its prize released then):
                // the watched advertisement still doubles it.
                InventoryHelper::AddInventoryItem(reward, kDoubleSource, std::to_string(id));
                return;
            }
            // Noted before the flight: if the screen closes while the coins are in the air,
            // ReleaseHeld pays the copy, and FinishDoubleClaim then finds nothing owed.
            screen->_owedDouble = reward;
            screen->_owedCustom = std::to_string(id);
            auto finish = [self, spin] {
                engine::DelayedCalls::Add(
                    kClaimEndDelay,
                    [self, spin] {
                        if (FortuneWheelScreen* s = self.Get()) s->FinishDoubleClaim(spin);
                    },
                    true);
            };
            if (reward.Type == InventoryItemType::Currency1 && screen->isScreenActive)
                screen->FlyCoins(finish);
            else
                finish();
        });
}

// For a prize of 50, the 50 granted at the spin are released here and another 50 are added, 100 in
// all.
void FortuneWheelScreen::FinishDoubleClaim(int spin) {
    // Exactly what the spin holds is released, never what other flights hold.
    if (spin == _spin && rewardCache) InventoryHelper::ReduceDelayed(rewardCache->Type, rewardCache->Amount);
    if (spin == _spin) rewardCache.reset();
    // Paid even when the spin number has moved on, because the advertisement was watched; emptying
    // _owedDouble keeps it from being paid twice.
    if (_owedDouble) InventoryHelper::AddInventoryItem(*_owedDouble, kDoubleSource, _owedCustom);
    _owedDouble.reset();
    if (spin != _spin) return;
    ShowPrizePanel(false);
    readyToSpin = true;
}

void FortuneWheelScreen::CloseButtonClicked() {
    AudioManager::PlayAudio(AudioType::Button);
    HideScreen();
}

// Can be called repeatedly: both values are emptied once handled, so hiding, a scene change and
// destruction in a row release the prize once.
void FortuneWheelScreen::ReleaseHeld() {
    if (rewardCache) InventoryHelper::ReduceDelayed(rewardCache->Type, rewardCache->Amount);
    rewardCache.reset();
    if (_owedDouble) InventoryHelper::AddInventoryItem(*_owedDouble, kDoubleSource, _owedCustom);
    _owedDouble.reset();
}

void FortuneWheelScreen::HideScreen(const std::string& source) {
    // Left with the prize panel open (or while the wheel still turned), the
    // prize granted at the spin is the player's: the counters catch up now,
    // and the doubling not taken is given up.
    ReleaseHeld();
    // Stops a turn or fade in progress; the end of a turn would otherwise open the prize panel on
    // a hidden screen.
    spinSequence.Kill();
    BaseScreen::HideScreen(source);
}

void FortuneWheelScreen::OnDroppedBySceneChange() { ReleaseHeld(); }

void FortuneWheelScreen::OnDestroy() {
    ReleaseHeld();
    InventoryHelper::RemoveTracker(InventoryItemType::WheelSpinTicket, _tickets);
}

}  // namespace quorlin
