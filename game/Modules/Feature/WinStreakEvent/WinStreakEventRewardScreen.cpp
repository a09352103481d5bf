/*
 * Shows the player one share of a prize stage and hands control back once it is claimed. Prepare
 * takes the callback out of the parameters, releases the held coins, fills in the texts and
 * avatars and opens the claim button after a delay. The callback then runs from OnClaim or, if the
 * scene changes first, from OnDroppedBySceneChange; whichever comes first empties it.
 */
#include "game/Modules/Feature/WinStreakEvent/WinStreakEventRewardScreen.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/TemplateFields.h"
#include "engine/Tween.h"
#include "game/League/UI/TournamentUiParts.h"
#include "game/Modules/Audio/AudioManager.h"
#include "game/Modules/UI/NuboButton.h"
#include "game/Modules/UI/Profile/AvatarVisualUpdater.h"
#include "game/Modules/Utility/Inventory/InventoryHelper.h"

namespace quorlin {
namespace {
using namespace tournament_ui;

// The share held when the stage was reached: released once, whether the
// screen shows or not.
void Release(const WinStreakRewardData& reward) {
    // The player counts as one more sharer, which also keeps the divisor above zero. 1000 coins
    // with 6 bots give 1000 / 7 = 142, the remainder dropped. Prepare repeats this division for
    // its label, so the two must stay alike.
    const int share = reward.rewardAmount / (static_cast<int>(reward.ParticipantBots.size()) + 1);
    InventoryHelper::ReduceDelayed(InventoryItemType::Currency1, share);
}

void SetClaimable(const engine::Component& owner, bool on) {
    if (auto* button = Find<NuboButton>(owner, "ClaimButton")) button->SetInteractable(on);
}
}  // namespace

// Does what the screen would have done had it been shown: releases the share and runs the
// callback, which is emptied first so that it cannot run twice.
void WinStreakEventRewardScreenParameters::OnScreenDropped() {
    Release(rewardData);
    auto done = std::move(onComplete);
    onComplete = nullptr;
    if (done) done();
}

void WinStreakEventRewardScreen::Deserialize(const nlohmann::json& data) {
    inputBlockDuration =
        engine::TemplateFields::Float(data, "inputBlockDuration", inputBlockDuration, "WinStreakEventRewardScreen");
}

void WinStreakEventRewardScreen::PrepareOnce() {
    if (auto* button = Find<NuboButton>(*this, "ClaimButton")) {
        button->ClearListeners();
        button->AddListener(engine::WeakCall(this, &WinStreakEventRewardScreen::OnClaim));
    }
}

void WinStreakEventRewardScreen::Prepare(const std::shared_ptr<BaseScreenParameters>& parameters) {
    BaseScreen::Prepare(parameters);
    // A delayed call left from an earlier showing would open the claim button too early.
    engine::Tweens::Kill(this);
    auto p = std::dynamic_pointer_cast<WinStreakEventRewardScreenParameters>(parameters);
    const WinStreakRewardData reward = p ? p->rewardData : WinStreakRewardData{};
    _onComplete = p ? std::move(p->onComplete) : nullptr;
    if (p) p->onComplete = nullptr;
    const int n = static_cast<int>(reward.ParticipantBots.size());
    const bool big = reward.rewardType == WinStreakEventRewardType::Big;
    Show(*this, "BigPrize", big);
    Show(*this, "HalfPrize", !big);
    SetLabel(*this, "WinnerText", fmt::format(fmt::runtime(big ? GrandText : HalfwayText), n + 1));
    const int amount = reward.rewardAmount / (n + 1);
    Release(reward);
    SetLabel(*this, "AmountText", std::to_string(amount));
    if (auto* player = Find<AvatarVisualUpdater>(*this, "PlayerAvatar")) player->SetUserVisuals();
    // Slots are numbered from 0 without gaps, as the first missing one ends the loop. Slots past
    // the last bot are hidden; bots past the last slot get no avatar but still count in the text
    // and the division.
    for (int i = 0;; ++i) {
        const std::string slot = "BotAvatars/" + std::to_string(i);
        auto* avatar = Find<AvatarVisualUpdater>(*this, slot);
        if (!avatar) break;
        Show(*this, slot, i < n);
        if (i < n)
            avatar->SetBotVisuals(reward.ParticipantBots[static_cast<size_t>(i)].IconId,
                                  reward.ParticipantBots[static_cast<size_t>(i)].FrameId);
    }
    AudioManager::PlayAudio(big ? AudioType::WinStreakEventBigWin : AudioType::WinStreakEventSmallWin);
    SetClaimable(*this, false);
    // Bound to this screen as its target, so the Kill at the top of Prepare can cancel it.
    engine::Tweens::DelayedCall(inputBlockDuration,
                                engine::WeakCall(this, [](WinStreakEventRewardScreen& s) { SetClaimable(s, true); }))
        .SetTarget(this);
}

// The button is disabled before the callback runs, so a second tap cannot claim again, and the
// screen hides only after the callback has returned.
void WinStreakEventRewardScreen::OnClaim() {
    if (!isScreenActive) return;
    SetClaimable(*this, false);
    if (auto done = std::move(_onComplete)) {
        _onComplete = nullptr;
        done();
    }
    HideScreen();
}

void WinStreakEventRewardScreen::OnDroppedBySceneChange() {
    if (auto done = std::move(_onComplete)) {
        _onComplete = nullptr;
        done();
    }
}

}  // namespace quorlin
