/*
 * Keeps a countdown label up to date from the helper that belongs to the timer's type. Enabling
 * calls Activate, which sets the first look and, where there is something to count, starts a
 * routine that calls ShowCurrent once a second until disabling stops it. The new-league event can
 * bring tournament timers back to life through OnFirstStart. The type steers both Activate and
 * every refresh, so it should be set before the component is enabled.
 */
#include "game/Modules/UI/Timer.h"

#include <nlohmann/json.hpp>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "game/League/LeagueHelper.h"
#include "game/League/TournamentHelper.h"
#include "game/Modules/Feature/LimitedTimeOffer/LimitedTimeOfferHelper.h"
#include "game/Modules/Feature/SeasonalEvent/SeasonalEventHelper.h"

namespace quorlin {
namespace {
// The position is the TimerType value, and the loop in Deserialize runs over exactly these six
// entries; a new type needs a change in both places.
constexpr const char* kTypeNames[] = {"Leaderboard", "Result", "HudLeague", "PVP", "SeasonalEvent", "LimitedTimeOffer"};
constexpr const char* kEnded = "ENDED";
}  // namespace

// Both 3 and "PVP" select TimerType::PVP. A value such as 3.0 is neither an integer nor a string
// in JSON terms, so it is logged and the type stays as it was, as it does without the key.
void Timer::Deserialize(const nlohmann::json& data) {
    if (!data.contains("timerType")) return;
    const auto& value = data["timerType"];
    // Any number is kept: an unassigned value is reported when the label shows.
    if (value.is_number_integer()) {
        type = static_cast<TimerType>(value.get<int>());
        return;
    }
    if (value.is_string()) {
        for (int i = 0; i < 6; ++i)
            if (value.get<std::string>() == kTypeNames[i]) {
                type = static_cast<TimerType>(i);
                return;
            }
    }
    engine::Log::Error("Timer: \"timerType\" names no timer type: " + value.dump());
}

// Written as a number, never as a name, so even an unassigned value survives being saved and read
// back.
void Timer::Serialize(nlohmann::json& out) const { out["timerType"] = static_cast<int>(type); }

void Timer::Awake() {
    timeLeftText = GetComponent<engine::Text>();
    if (!timeLeftText) timeLeftText = GetComponentInChildren<engine::Text>(true);
    animator = GetComponent<engine::Animator>();
    // Subscribed here and not in OnEnable, so the event also arrives while the timer is disabled;
    // OnFirstStart therefore checks isActive first.
    _newLeague = LeagueHelper::OnNewLeagueStart().Subscribe([this] { OnFirstStart(); });
}

void Timer::OnDestroy() {
    _newLeague = {};
    _timerCoroutine = {};
}

void Timer::OnEnable() {
    isActive = true;
    Activate();
}

void Timer::OnDisable() {
    isActive = false;
    StopRefresh();
}

void Timer::Activate() {
    switch (type) {
        case TimerType::Leaderboard: {
            // With no running tournament and no earlier one there is nothing to show, so the whole
            // object is switched off.
            if (TournamentHelper::GetActiveTournamentStatus() == TournamentStatus::Inactive &&
                !TournamentHelper::GetPreviousTournamentType()) {
                GetGameObject()->SetActive(false);
                return;
            }
            PlayAnimation(TournamentHelper::IsCurrentTournamentEnded() ? LeagueEndedAnim : LeagueTimerAnimation);
            const bool canParticipate = TournamentHelper::CanParticipate();
            GetGameObject()->SetActive(canParticipate);
            // The object's own flag is not enough, since a parent may be inactive. A routine
            // already running is kept, for instance when OnFirstStart calls Activate on a live
            // timer.
            if (canParticipate && GetGameObject()->ActiveInHierarchy() && !IsRefreshing()) StartRefresh();
            return;
        }
        case TimerType::Result:
            if (timeLeftText) timeLeftText->SetText("0s");
            PlayAnimation(LeagueEndedAnim);
            SetImagesEnabled(true);
            StartRefresh();
            return;
        case TimerType::HudLeague:
            // Only the images and texts are blanked and the object stays active, which lets
            // OnFirstStart pass its hierarchy check and revive the timer when a new league starts.
            if (!TournamentHelper::CanParticipate()) {
                SetImagesEnabled(false);
                for (engine::Text* label : GetGameObject()->GetComponentsInChildren<engine::Text>(true))
                    label->SetText("");
                return;
            }
            SetImagesEnabled(true);
            StartRefresh();
            return;
        case TimerType::PVP:
            SetImagesEnabled(true);
            StartRefresh();
            return;
        case TimerType::SeasonalEvent: {
            // A completed event needs no routine, as its label stays at the ended text.
            const bool completed = SeasonalEventHelper::IsEventCompleted();
            if (!completed) StartRefresh();
            if (timeLeftText) timeLeftText->SetText(completed ? kEnded : SeasonalEventHelper::GetRemainingTimeString());
            return;
        }
        case TimerType::LimitedTimeOffer:
            if (timeLeftText) timeLeftText->SetText(LimitedTimeOfferHelper::GetRemainingTimeString());
            StartRefresh();
            return;
    }
    // Each case above returns, so only a number without an enumerator gets here.
    engine::Log::Error("--- ERROR! TIMER ENUM TYPE NOT ASSIGNED! ---");
}

void Timer::OnFirstStart() {
    if (!isActive || !GetGameObject()->ActiveInHierarchy()) return;
    if (type == TimerType::Leaderboard) {
        Activate();
    } else if (type == TimerType::HudLeague || type == TimerType::PVP) {
        // Activate may have switched the images off while the player could not take part, so they
        // are turned on again before counting.
        SetImagesEnabled(true);
        if (!IsRefreshing()) StartRefresh();
    }
}

void Timer::StartRefresh() {
    // Stopping first means that two routines never write the same label.
    StopRefresh();
    _timerCoroutine = StartRoutine(Refresh());
}

void Timer::StopRefresh() {
    StopRoutine(_timerCoroutine);
    _timerCoroutine = {};
}

// The loop has no end of its own and relies on StopRefresh. Showing comes before waiting, so the
// first pass does not leave the label stale for a second.
engine::Routine Timer::Refresh() {
    for (;;) {
        ShowCurrent();
        co_await engine::WaitForSeconds(1);
    }
}

void Timer::ShowCurrent() {
    if (!timeLeftText) return;
    switch (type) {
        case TimerType::Leaderboard:
        case TimerType::HudLeague:
            timeLeftText->SetText(TournamentHelper::IsCurrentTournamentActive()
                                      ? TournamentHelper::GetActiveTournamentRemainingTimeString()
                                      : kEnded);
            return;
        case TimerType::Result: timeLeftText->SetText("0s"); return;
        case TimerType::SeasonalEvent:
            // Checked at each tick, so an event that completes while the label is visible changes
            // to the ended text within about a second.
            timeLeftText->SetText(
                SeasonalEventHelper::IsEventCompleted() ? kEnded : SeasonalEventHelper::GetRemainingTimeString());
            return;
        case TimerType::LimitedTimeOffer:
            timeLeftText->SetText(LimitedTimeOfferHelper::GetRemainingTimeString());
            return;
        case TimerType::PVP: return;  // no remaining-time source: the label keeps its text
    }
}

void Timer::SetImagesEnabled(bool enabled) {
    for (engine::Image* image : GetGameObject()->GetComponentsInChildren<engine::Image>(true))
        image->SetEnabled(enabled);
}

void Timer::PlayAnimation(const char* state) {
    if (animator) animator->Play(state);
}

}  // namespace quorlin
