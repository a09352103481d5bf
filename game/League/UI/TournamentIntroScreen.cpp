/*
 * Shows the tier ladder and routes the player onward from it. Prepare either diverts to the league
 * overview, skips straight to Continue, or plays the fill animation and waits for the button.
 * OnContinueClick starts a tournament if one is needed and picks the next screen, passing the flow
 * callback along. On the league path that callback stays stored here until StartNewLeague runs it.
 */
#include "game/League/UI/TournamentIntroScreen.h"

#include <nlohmann/json.hpp>

#include "engine/Animator.h"
#include "engine/Slider.h"
#include "engine/TemplateFields.h"
#include "engine/Tween.h"
#include "engine/TweenShortcuts.h"
#include "game/League/LeagueHelper.h"
#include "game/League/TournamentHelper.h"
#include "game/League/TournamentScreenHelper.h"
#include "game/League/UI/LeagueLeaderboradScreen.h"
#include "game/League/UI/LeagueRankScreen.h"
#include "game/League/UI/TournamentParticipatingScreen.h"
#include "game/League/UI/TournamentUiParts.h"
#include "game/Modules/Audio/AudioManager.h"
#include "game/Modules/UI/NuboButton.h"
#include "game/Modules/UI/ScreenManager.h"

namespace quorlin {
namespace {
using namespace tournament_ui;
constexpr const char* kPlates[] = {"Plates/Starter", "Plates/Rookie", "Plates/Trophy"};

// Resets the back particle and sets the "You" marker even when the plate has no Animator or lacks
// the state, in which case only the animation is skipped.
void PlayPlate(const engine::Component& screen, int i, const char* state, bool you) {
    const std::string plate = kPlates[i];
    Show(screen, plate + "/BackParticle", false);
    Show(screen, plate + "/You", you);
    if (auto* animator = Find<engine::Animator>(screen, plate); animator && animator->HasState(state))
        animator->Play(state);
}

void OpenLeaderboard(std::function<void()> onFlowComplete) {
    auto parameters = std::make_shared<LeagueLeaderboradScreenParameters>();
    parameters->showInfoButton = false;
    parameters->onFlowComplete = std::move(onFlowComplete);
    ScreenManager::ShowScreen(TournamentScreenHelper::GetLeaderboardScreenForTournament(), parameters, "",
                              "tournament_intro");
}
}  // namespace

void TournamentIntroScreen::Deserialize(const nlohmann::json& data) {
    using F = engine::TemplateFields;
    fillDuration = F::Float(data, "fillDuration", fillDuration, "TournamentIntroScreen");
    // The current ease is kept when the key is absent, and it is also the fallback handed over for
    // the name's lookup.
    if (data.contains("fillEase"))
        fillEase = engine::Eases::FromNameOr(F::String(data, "fillEase", "", "TournamentIntroScreen"), fillEase);
}

void TournamentIntroScreen::Prepare(const std::shared_ptr<BaseScreenParameters>& parameters) {
    BaseScreen::Prepare(parameters);
    auto p = std::dynamic_pointer_cast<TournamentIntroScreenParameters>(parameters);
    isFromInfo = p && p->IsFromInfo;
    _onFlowComplete = p ? p->onFlowComplete : nullptr;
    _onScreenClose = p ? p->onScreenClose : nullptr;
    // Having no previous tournament type marks a first start, which OnContinueClick uses to decide
    // whether it must start a tournament itself.
    isFirstStart = !TournamentHelper::GetPreviousTournamentType();

    const TournamentType tier = TournamentHelper::GetActiveTournamentType();
    if (tier == TournamentType::Tournament3 &&
        TournamentHelper::GetPreviousTournamentType() == TournamentType::Tournament3) {
        // A new week, just started by the result screen: the league overview instead.
        auto rank = std::make_shared<LeagueRankScreen::LeagueRankScreenParameters>();
        rank->isFromInfo = false;
        // _onFlowComplete stays in this object while the league overview is open, and
        // StartNewLeague runs it when that overview completes.
        rank->onFlowComplete = engine::WeakCall(this, &TournamentIntroScreen::StartNewLeague);
        ScreenManager::ShowScreen(ScreenType::LeagueRankScreen, rank, "", "tournament_intro");
        HideScreen();
        return;
    }
    // Acts as if Continue had been pressed, onScreenClose included. It has to come after the
    // assignments above, since OnContinueClick reads the callbacks and both flags.
    if (!TournamentHelper::IsAllTournamentsEnabled()) {
        OnContinueClick();
        return;
    }
    PlayFillAnimation(tier);
    if (auto* button = Find<NuboButton>(*this, "ContinueButton")) {
        // Prepare can run more than once on the same object; without clearing, each showing would
        // add another listener and one press would continue several times.
        button->ClearListeners();
        button->AddListener(engine::WeakCall(this, &TournamentIntroScreen::OnContinueClick));
    }
    SetLabel(*this, "BottomText", ContinueAreaDefaultText);
}

void TournamentIntroScreen::PlayFillAnimation(TournamentType tier) {
    // Drops the sounds, plate change and slider movement still pending from an earlier run, which
    // share this target.
    engine::Tweens::Kill(this);
    engine::Tweens::DelayedCall(0.05f, [] { AudioManager::PlayAudio(AudioType::TournamentIntroFill); }).SetTarget(this);
    engine::Tweens::DelayedCall(1.45f, [] {
        AudioManager::PlayAudio(AudioType::TournamentIntroShine);
    }).SetTarget(this);
    const int t = static_cast<int>(tier);
    auto* slider = Find<engine::Slider>(*this, "Slider");
    // The slider starts at 0.4 per tier and ends 0.2 further, so tier 0 runs from 0 to 0.2, tier 1
    // from 0.4 to 0.6 and tier 2 from 0.8 to 1.0.
    if (slider) slider->SetValue(static_cast<float>(t) * 0.4f);
    for (int i = 0; i < 3; ++i) {
        // For tier 1, plate 0 shows as completed and plate 2 as disabled at once, while plate 1
        // only hides "You" until the delayed call below activates it.
        if (i < t) PlayPlate(*this, i, "Tournament_Completed", false);
        if (i > t) PlayPlate(*this, i, "TournamentPlatesDisabled", false);
        if (i == t) Show(*this, std::string(kPlates[i]) + "/You", false);
    }
    // The player's plate lights up half a second before the slider arrives: after 0.5 seconds with
    // the default duration of 1. Durations under half a second are clamped to no delay.
    engine::Tweens::DelayedCall(std::max(fillDuration - 0.5f, 0.0f),
                                engine::WeakCall(this,
                                                 [t](TournamentIntroScreen& s) {
                                                     // The range check protects kPlates, which has three
                                                     // entries.
                                                     if (t >= 0 && t < 3) PlayPlate(s, t, "Tournament_Active", true);
                                                     if (t == static_cast<int>(TournamentType::Tournament3))
                                                         SetLabel(s, "BottomText", ContinueAreaTrophyText);
                                                 }))
        .SetTarget(this);
    if (slider)
        engine::Tweens::Value(slider, static_cast<float>(t) * 0.4f + 0.2f, fillDuration)
            .SetEase(fillEase)
            .SetTarget(this);
}

void TournamentIntroScreen::OnContinueClick() {
    // Cancels sounds and plate changes that have not fired yet; the StopAudio calls deal with
    // those already playing.
    engine::Tweens::Kill(this);
    AudioManager::StopAudio(AudioType::TournamentIntroFill);
    AudioManager::StopAudio(AudioType::TournamentIntroShine);
    if (_onScreenClose) _onScreenClose();
    if (!isFromInfo) {
        // A tournament already started by the result screen meets neither condition and is not
        // started again. This has to happen before the tier is read below, because starting may
        // change it.
        if (isFirstStart || TournamentHelper::TournamentPersistedData().IsInBreak)
            TournamentHelper::TryStartNewTournament(true);
        if (TournamentHelper::GetActiveTournamentType() == TournamentType::Tournament3) {
            auto rank = std::make_shared<LeagueRankScreen::LeagueRankScreenParameters>();
            rank->isFromInfo = false;
            rank->onFlowComplete = engine::WeakCall(this, &TournamentIntroScreen::StartNewLeague);
            ScreenManager::ShowScreen(ScreenType::LeagueRankScreen, rank, "", "tournament_intro");
        } else if (TournamentHelper::IsAllTournamentsEnabled()) {
            auto participating = std::make_shared<TournamentParticipatingScreenParameters>();
            // Captures a copy of the callback, so opening the leaderboard later does not depend on
            // this screen's members.
            participating->onComplete = [done = _onFlowComplete] { OpenLeaderboard(done); };
            ScreenManager::ShowScreen(TournamentScreenHelper::GetParticipatingScreenForTournament(), participating, "",
                                      "tournament_intro");
        } else {
            OpenLeaderboard(_onFlowComplete);
        }
    } else if (_onFlowComplete) {
        // Opened for information only: the caller's sequence goes on.
        auto done = std::move(_onFlowComplete);
        _onFlowComplete = nullptr;
        done();
    }
    HideScreen();
}

void TournamentIntroScreen::StartNewLeague() {
    // The new league is announced before the caller's sequence goes on. The callback is moved out
    // and cleared before it is called, so a repeated call announces again but does not run it
    // twice.
    LeagueHelper::RaiseNewLeagueStart();
    if (auto done = std::move(_onFlowComplete)) {
        _onFlowComplete = nullptr;
        done();
    }
}

}  // namespace quorlin
