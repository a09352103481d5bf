/*
 * Shows the six leagues, animates the player's current one and leads on to the leaderboard or back
 * to the waiting flow. Prepare chooses the animation from the previous and current league, and
 * PlayAnimation arranges for OnAnimationEnd, which reveals the way on. An opening from an info
 * button plays the steady animation and offers its buttons at once. The callback in
 * _onFlowComplete is either called by a button or moved on to the leaderboard, and is cleared in
 * both cases.
 */
#include "game/League/UI/LeagueRankScreen.h"

#include <fmt/format.h>

#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/Tween.h"
#include "game/League/LeagueHelper.h"
#include "game/League/TournamentHelper.h"
#include "game/League/TournamentScreenHelper.h"
#include "game/League/UI/LeagueLeaderboradScreen.h"
#include "game/League/UI/TournamentUiParts.h"
#include "game/Modules/UI/ScreenButton.h"
#include "game/Modules/UI/ScreenManager.h"
#include "game/Modules/Utility/Level/LevelHelper.h"

namespace quorlin {
namespace {
using namespace tournament_ui;
// The order must match the values of LeagueType, which index this table directly; the names are
// also the child names in the templates.
constexpr const char* kNames[] = {"Bronze", "Silver", "Gold", "Platinum", "Ruby", "Legend"};

constexpr const char* kRankAnimationEnd = "OnRankUpAnimComplete";

// Does not check its argument, which must be 0 to 5; LeagueName is the variant that tolerates
// other values.
std::string Item(int league) { return std::string("Leagues/") + kNames[league]; }

// Whether the clip of the animator's state calls `function`.
bool ClipCalls(const engine::Animator& animator, const std::string& state, const std::string& function) {
    const engine::AnimatorController* controller = animator.GetController();
    const engine::AnimatorState* s = controller ? controller->FindState(state) : nullptr;
    const engine::AnimationClip* clip = s ? controller->FindClip(s->clip) : nullptr;
    if (!clip) return false;
    for (const engine::AnimationEvent& e : clip->events)
        if (e.functionName == function) return true;
    return false;
}
}  // namespace

const char* LeagueRankScreen::LeagueName(LeagueType type) {
    const int i = static_cast<int>(type);
    return i >= 0 && i < 6 ? kNames[i] : "Bronze";
}

void LeagueRankScreen::PrepareOnce() {
    WireScreenButton(*this, "BackButton", engine::WeakCall(this, &LeagueRankScreen::OnBackButtonClicked));
    // The choice is made at the click, because the button is wired once while Prepare sets
    // _firstStart anew at each opening.
    WireScreenButton(*this, "ContinueButton", engine::WeakCall(this, [](LeagueRankScreen& s) {
        if (s._firstStart)
            s.OnFirstStartButtonClicked();
        else
            s.OnContinueButtonClicked();
    }));
}

void LeagueRankScreen::Prepare(const std::shared_ptr<BaseScreenParameters>& parameters) {
    BaseScreen::Prepare(parameters);
    auto p = std::dynamic_pointer_cast<LeagueRankScreenParameters>(parameters);
    isFromInfo = p && p->isFromInfo;
    _onFlowComplete = p ? p->onFlowComplete : nullptr;
    const bool locked = LevelHelper::GetLevelIndex() < TournamentHelper::OpenLevel();
    const bool started = TournamentHelper::IsTournamentActive();
    Show(*this, "LockPanel", locked && started);
    SetLabel(*this, "LockPanel/Text",
             fmt::format("Trophy League will unlock at Level {0}!", TournamentHelper::OpenLevel()));
    _firstStart = !TournamentHelper::IsAnyTournamentActive();
    Show(*this, "Leagues", true);
    SetParticleActive(true);
    // The condition groups as (!locked || started) ? isFromInfo : true. A locked player without a
    // started tournament always gets Back, since no animation follows to reveal another way out;
    // otherwise Back shows only from info.
    Show(*this, "BackButton", !locked || started ? isFromInfo : true);
    Show(*this, "ContinueArea", isFromInfo);
    // Nothing to animate yet; the leagues stay visible behind the buttons set above.
    if (locked && !started) return;
    std::string animation = "RankStabil";
    if (!isFromInfo) {
        const LeagueType now = LeagueHelper::GetLeagueType();
        const LeagueType before = LeagueHelper::GetPrevLeagueType();
        // Leagues compare by rank: from Silver (1) to Gold (2) plays RankUp, the reverse RankDown,
        // and an unchanged league RankStabil.
        animation = before < now ? "RankUp" : now < before ? "RankDown" : "RankStabil";
    }
    // Sends all items to idle first, so that one animated at an earlier opening does not keep its
    // pose; the current league then gets its own animation on top.
    for (int i = 0; i < 6; ++i)
        if (auto* animator = Find<engine::Animator>(*this, Item(i)); animator && animator->HasState("RankIdle"))
            animator->Play("RankIdle");
    UpdateRankVisuals(LeagueHelper::GetLeagueType());
    PlayAnimation(LeagueHelper::GetLeagueType(), animation);
}

// Arranges for OnAnimationEnd in each case. A clip with the end event gets a subscription plus a
// timer as a fallback; without that event, state or animator, a one-second timer does it alone.
void LeagueRankScreen::PlayAnimation(LeagueType league, const std::string& animationName) {
    auto* animator = Find<engine::Animator>(*this, Item(static_cast<int>(league)));
    // Drops the subscription of an earlier animation, whose end must not count for this one.
    _rankAnimationEnd = {};
    if (animator && animator->HasState(animationName)) {
        if (ClipCalls(*animator, animationName, kRankAnimationEnd)) {
            // The item's animation tells its end.
            _rankAnimationEnd = engine::AnimationEvents::Subscribe(
                animator->GetGameObject(), kRankAnimationEnd,
                engine::WeakCall(this, [](LeagueRankScreen& s, const engine::AnimationEvent&) {
                    s._rankAnimationEnd = {};
                    s.OnAnimationEnd();
                }));
            animator->Play(animationName);
            // An item that stops animating (hidden, paused game) still lets the player on.
            const float length = animator->GetCurrentStateLength();
            // One second beyond the state's length, so a 2 s animation falls back after 3 s. The
            // timer is not cancelled by the event, so OnAnimationEnd can run twice and must stay
            // repeatable.
            engine::Tweens::DelayedCall(length + 1.0f, engine::WeakCall(this, &LeagueRankScreen::OnAnimationEnd))
                .SetTarget(this);
            return;
        }
        animator->Play(animationName);
    }
    // An item without such an animation ends after a second.
    engine::Tweens::DelayedCall(1.0f, engine::WeakCall(this, &LeagueRankScreen::OnAnimationEnd)).SetTarget(this);
}

void LeagueRankScreen::OnAnimationEnd() {
    // Back returns only for an info visit during a running tournament; after a rank change the
    // player goes on through Continue.
    if (TournamentHelper::IsCurrentTournamentActive() && isFromInfo) Show(*this, "BackButton", true);
    Show(*this, "ContinueArea", true);
}

void LeagueRankScreen::UpdateRankVisuals(LeagueType league) {
    for (int i = 0; i < 6; ++i) Show(*this, Item(i) + "/RankBg", i == static_cast<int>(league));
}

void LeagueRankScreen::SetParticleActive(bool active) { Show(*this, "Particles", active); }

void LeagueRankScreen::OpenLeaderboard() {
    auto parameters = std::make_shared<LeagueLeaderboradScreenParameters>();
    parameters->showInfoButton = false;
    // The leaderboard now owes the flow its completion; the member is cleared so that no button
    // here completes it as well.
    parameters->onFlowComplete = std::move(_onFlowComplete);
    _onFlowComplete = nullptr;
    ScreenManager::ShowScreen(TournamentScreenHelper::GetLeaderboardScreenForTournament(), parameters, "",
                              "league_rank");
}

void LeagueRankScreen::OnFirstStartButtonClicked() {
    // Started before the leaderboard opens, because that screen reads the rankings and event data
    // while it is prepared.
    TournamentHelper::TryStartNewTournament(true);
    OpenLeaderboard();
    HideScreen();
}

// From info this just closes. Otherwise a previous tournament type means the flow resumes, and
// without one the leaderboard opens and takes the flow along.
void LeagueRankScreen::OnContinueButtonClicked() {
    HideScreen();
    if (!isFromInfo) {
        if (TournamentHelper::GetPreviousTournamentType()) {
            if (auto done = std::move(_onFlowComplete)) {
                _onFlowComplete = nullptr;
                done();
            }
        } else {
            OpenLeaderboard();
        }
    }
    SetParticleActive(false);
    Show(*this, "Leagues", false);
}

void LeagueRankScreen::OnBackButtonClicked() {
    // An info visit during a tournament closes the same way as Continue, which leaves the flow's
    // callback alone when isFromInfo is set.
    if (TournamentHelper::IsAnyTournamentActive() && isFromInfo) {
        OnContinueButtonClicked();
        return;
    }
    SetParticleActive(false);
    Show(*this, "Leagues", false);
    if (auto done = std::move(_onFlowComplete)) {
        // A flow that came here is not left waiting.
        _onFlowComplete = nullptr;
        done();
    }
    HideScreen();
}

}  // namespace quorlin
