/*
 * Shows the final standings and settles the race when Continue is pressed. Prepare looks up the
 * player's place, and that stored place later decides both the reward and the way out. A winner's
 * completion travels with the rewards to the claim screen, while a loser's is triggered here. The
 * analytics values and the rewards are read from the race, so they have to be collected before
 * EndRace.
 */
#include "game/LevelRace/UI/LevelRaceLeaderboardEndScreen.h"

#include "engine/CanvasGroup.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "engine/TweenShortcuts.h"
#include "game/League/UI/TournamentUiParts.h"
#include "game/LevelRace/LevelRaceHelper.h"
#include "game/LevelRace/UI/LevelRaceClaimScreen.h"
#include "game/LevelRace/UI/LevelRaceLeaderboardItem.h"
#include "game/Modules/Analytics/AnalyticsManager.h"
#include "game/Modules/Audio/AudioManager.h"
#include "game/Modules/UI/NuboButton.h"
#include "game/Modules/UI/ScreenManager.h"
#include "game/Modules/Utility/Inventory/InventoryHelper.h"

namespace quorlin {
namespace {
using namespace tournament_ui;

void SetInteractable(const engine::Component& owner, const char* path, bool interactable) {
    if (auto* button = Find<NuboButton>(owner, path)) button->SetInteractable(interactable);
}
}  // namespace

void LevelRaceLeaderboardEndScreen::PrepareOnce() {
    if (auto* button = Find<NuboButton>(*this, "ContinueButton")) {
        button->ClearListeners();
        button->AddListener(engine::WeakCall(this, &LevelRaceLeaderboardEndScreen::OnContinue));
    }
    if (auto* button = Find<NuboButton>(*this, "SuccessPanel")) {
        button->ClearListeners();
        button->AddListener(engine::WeakCall(this, &LevelRaceLeaderboardEndScreen::OnDismissSuccess));
    }
}

void LevelRaceLeaderboardEndScreen::Prepare(const std::shared_ptr<BaseScreenParameters>& parameters) {
    OnCompleteScreen::Prepare(parameters);
    // A delayed call left from an earlier showing would otherwise enable Continue too early while
    // the new success panel is up.
    engine::Tweens::Kill(this);
    FillLevelRaceRows(*this, "Rows", true);
    // Last place stands if the rankings hold no entry for the player, so that case is handled as a
    // loss.
    _userOrder = 4;
    for (const auto& entry : LevelRaceHelper::GetRankings())
        if (entry.botIndex == -1) _userOrder = entry.order;
    // Places count from 0: 2 is third place and still wins, 3 is fourth and does not.
    const bool won = _userOrder < 3;
    SetLabel(*this, "EndText", LevelRaceHelper::PlaceText(_userOrder));
    SetLabel(*this, "ContinueButton/Text", won ? "CLAIM" : "CONTINUE");
    Show(*this, "SuccessPanel", won);
    SetInteractable(*this, "ContinueButton", !won);
    if (!won) return;
    AudioManager::PlayAudio(AudioType::LevelRaceWin);
    for (int i = 0; i < 3; ++i) Show(*this, "SuccessPanel/Winners/" + std::to_string(i), i == _userOrder);
    if (auto* tap = Find<engine::Text>(*this, "SuccessPanel/TapText")) {
        tap->SetAlpha(0);
        engine::Tweens::Fade(tap, 1.0f, 0.5f).SetDelay(1.5f).SetTarget(this);
    }
    // The tap text waits 1.5 seconds and fades in for 0.5, so it is fully visible at 2.0 seconds,
    // just when Continue becomes usable for a winner.
    engine::Tweens::DelayedCall(
        2.0f,
        engine::WeakCall(this, [](LevelRaceLeaderboardEndScreen& s) { SetInteractable(s, "ContinueButton", true); }))
        .SetTarget(this);
}

void LevelRaceLeaderboardEndScreen::OnDismissSuccess() {
    AudioManager::StopAudio(AudioType::LevelRaceWin);
    if (auto* panel = Find<engine::CanvasGroup>(*this, "SuccessPanel")) {
        // The other tweens are left running, so dismissing the panel early does not cancel the
        // delayed call that enables Continue.
        engine::Tweens::Fade(panel, 0.0f, 0.5f)
            .OnComplete(engine::WeakCall(this,
                                         [](LevelRaceLeaderboardEndScreen& s) {
                                             Show(s, "SuccessPanel", false);
                                             // The fade leaves the group at 0; it is made opaque
                                             // again once hidden, so that the next Prepare can
                                             // show the panel.
                                             if (auto* group = Find<engine::CanvasGroup>(s, "SuccessPanel"))
                                                 group->SetAlpha(1);
                                         }))
            .SetTarget(this);
    } else {
        Show(*this, "SuccessPanel", false);
    }
}

void LevelRaceLeaderboardEndScreen::OnContinue() {
    if (!isScreenActive) return;
    engine::Tweens::Kill(this);
    // The parameters are taken before the race is reset.
    ParameterDictionary parameters = LevelRaceHelper::GetEvtParameters(true);
    const int order = _userOrder;
    if (order < 3) {
        auto claim = std::make_shared<LevelRaceClaimScreenParameters>();
        claim->order = order;
        claim->rewards = LevelRaceHelper::GetRewardsForRank(order);
        // The rewards are granted as held, and the claim chest releases the same list once it has
        // opened. Both sides need the same amounts, which is why the list travels in the claim
        // parameters.
        InventoryHelper::AddInventoryItems(claim->rewards, LevelRaceHelper::RewardSource, "", true);
        claim->onComplete = std::move(OnComplete);
        OnComplete = nullptr;
        AnalyticsManager::SendEvent(LevelRaceHelper::AnalyticsEventName, std::move(parameters));
        LevelRaceHelper::EndRace(order);
        HideScreen();
        ScreenManager::ShowScreen(ScreenType::LevelRaceClaimScreen, claim, "", "level_race_end");
        return;
    }
    AnalyticsManager::SendEvent(LevelRaceHelper::AnalyticsEventName, std::move(parameters));
    LevelRaceHelper::EndRace(order);
    HideScreen();
    TriggerOnComplete();
}

}  // namespace quorlin
