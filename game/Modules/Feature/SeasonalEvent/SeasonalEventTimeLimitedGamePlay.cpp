/*
 * Runs a level's countdown in fixed ticks and decides from it whether a win collects items.
 * Prepare reads the limit, the first move starts the count, and Update turns frame time into ticks
 * that refresh the number, the ring and the follower. Ending the game pauses the count and
 * accepting to go on resumes it, while a quit or the last tick stops it. OnGameSuccess then relies
 * on the tick count and the completed flag, so both must outlive the countdown.
 */
#include "game/Modules/Feature/SeasonalEvent/SeasonalEventTimeLimitedGamePlay.h"

#include <cmath>
#include <numbers>

#include "engine/Animator.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "game/Game/GameParameters.h"
#include "game/Modules/Feature/SeasonalEvent/SeasonalEventHelper.h"
#include "game/Modules/Feature/SeasonalEvent/SeasonalEventLevelDataHelper.h"
#include "game/Modules/Utility/Level/LevelHelper.h"

namespace quorlin {
namespace {

using F = engine::TemplateFields;
constexpr const char* kContext = "SeasonalEventTimeLimitedGamePlay";
// A tick falls due when its moment has come up to rounding of the frame times.
constexpr double kTickSlack = 1e-6;

// Falls back to 1 when the parameter is absent, which leaves the win's base amount unchanged.
float ReadMultiplier(const ParameterDictionary& parameters) {
    double multiplier = 1;
    if (const ParamValue* v = parameters.TryGet("multiplier_amount")) v->TryGetNumber(multiplier);
    return static_cast<float>(multiplier);
}

}  // namespace

void SeasonalEventTimeLimitedGamePlay::Deserialize(const nlohmann::json& data) {
    timerText.SetPath(F::String(data, "timerText", "", kContext));
    fillImage.SetPath(F::String(data, "fillImage", "", kContext));
    visuals = F::String(data, "visuals", "", kContext);
    animator.SetPath(F::String(data, "animator", "", kContext));
    targetImage.SetPath(F::String(data, "targetImage", "", kContext));
    follower.SetPath(F::String(data, "follower", "", kContext));
    radius = F::Float(data, "radius", radius, kContext);
}

void SeasonalEventTimeLimitedGamePlay::ShowVisuals(bool shown) {
    // A path of "." stands for this component's own object and an empty one for no visuals. Asking
    // to show them still hides them while no event is active.
    engine::Transform* t = visuals.empty() ? nullptr : visuals == "." ? GetTransform() : GetTransform()->Find(visuals);
    if (t) t->GetGameObject()->SetActive(shown && SeasonalEventHelper::IsEventActive());
}

void SeasonalEventTimeLimitedGamePlay::Prepare(SeasonalEventGamePlayType) {
    _levelDuration = static_cast<float>(SeasonalEventLevelDataHelper::GetDurationForLevel(
        LevelHelper::GetRealLevelIndex(LevelHelper::GetLevelIndex())));
    if (auto* text = timerText.Get(*this)) text->SetText(std::to_string(static_cast<int>(_levelDuration)));
    if (auto* fill = fillImage.Get(*this)) fill->SetFillAmount(1);
    ShowVisuals(_levelDuration > 0);
}

void SeasonalEventTimeLimitedGamePlay::OnFirstMove(ParameterDictionary&) {
    // _started is never cleared here, so a later call can't restart a count that was stopped. A
    // level without a limit stops at this line too, which keeps Tick from dividing by a zero
    // duration.
    if (_started || _levelDuration <= 0) return;
    _started = true;
    _counting = true;
    _sinceStart = 0;
    // The first tick comes at time zero, so EventDuration is above 0 from the first move on, as
    // OnGameSuccess requires.
    Tick();
}

void SeasonalEventTimeLimitedGamePlay::Update() {
    if (!_counting || gameEnded) return;
    // A long frame catches up on the ticks it covered: 0.35 s after the first move, the ticks due
    // at 0.1, 0.2 and 0.3 all run and _ticks goes from 1 to 4. The loop checks _counting again
    // because Tick clears it at the limit.
    _sinceStart += engine::Clock::DeltaTime();
    while (_counting && _sinceStart + kTickSlack >= static_cast<double>(_ticks) * TickSeconds) Tick();
}

void SeasonalEventTimeLimitedGamePlay::Tick() {
    // Runs before the new fill is set, so a follower whose target is the ring itself stands at the
    // fill of the previous tick.
    UpdateFollower();
    ++_ticks;
    // Rounded, so that a quotient just under a whole number does not cost a tick; 30 s gives 300
    // ticks.
    const int limitTicks = static_cast<int>(std::lround(_levelDuration / TickSeconds));
    _durationRatio = EventDuration() / _levelDuration;
    // Whole seconds, cut off: the first tick of a 30 s level leaves 29.9 and shows 29. The warning
    // below therefore starts once less than 10 s remain.
    const int left = static_cast<int>(std::trunc(_levelDuration - EventDuration() + kTickSlack));
    if (auto* text = timerText.Get(*this)) text->SetText(std::to_string(left));
    auto* anim = animator.Get(*this);
    if (anim && left <= 9) anim->Play("SeasonalEventTimeWarning");
    if (auto* fill = fillImage.Get(*this)) fill->SetFillAmount(1 - _durationRatio);
    // Comes after the warning so that "Disappear" is the last animation requested. The completed
    // flag keeps OnGameAccept from showing the visuals again.
    if (_ticks >= limitTicks) {
        if (anim) anim->Play("Disappear");
        _durationCompleted = true;
        _counting = false;
    }
}

void SeasonalEventTimeLimitedGamePlay::UpdateFollower() {
    engine::Image* target = targetImage.Get(*this);
    engine::RectTransform* rect = follower.Get(*this);
    if (!target || !rect) {
        engine::Log::Warning("Target Image or Follower RectTransform is not assigned.");
        return;
    }
    // With a fill of 0.25 and a radius of 100, degrees is -89, which places the follower at about
    // (1.7, -100) and turns it to 269 around z.
    const float degrees = 1 - 360 * target->GetFillAmount();
    const float radians = degrees * std::numbers::pi_v<float> / 180;
    rect->SetAnchoredPosition({radius * std::cos(radians), radius * std::sin(radians)});
    const engine::Vector3 own = GetTransform()->GetEulerAngles();
    rect->SetEulerAngles({own.x, own.y, 180 - degrees});
}

void SeasonalEventTimeLimitedGamePlay::OnGameEnd(ParameterDictionary&) {
    ShowVisuals(false);
    // Update stops adding time, but _counting is kept so that OnGameAccept can continue from the
    // same tick.
    gameEnded = true;
}

void SeasonalEventTimeLimitedGamePlay::OnGameAccept(ParameterDictionary&) {
    if (_durationCompleted) return;
    ShowVisuals(_levelDuration > 0);
    gameEnded = false;
}

void SeasonalEventTimeLimitedGamePlay::OnGameQuit(ParameterDictionary&) { _counting = false; }

void SeasonalEventTimeLimitedGamePlay::OnGameSuccess(ParameterDictionary& parameters) {
    SeasonalEventGamePlayBase::OnGameSuccess(parameters);
    const ParamValue* complete = parameters.TryGet(GameParameters::CompleteType);
    // A skipped level collects nothing, even within the limit.
    const bool skipped = complete && complete->ToString() == "skip";
    // Without a limit for this level there is nothing to be late for; with
    // one, only a started countdown that has not run out collects.
    const bool inTime = _levelDuration <= 0 || (EventDuration() > 0 && !_durationCompleted);
    if (!skipped && inTime) {
        SeasonalEventHelper::OnLevelSuccess(parameters, ItemsPerWin, ItemsPerWin * ReadMultiplier(parameters));
        return;
    }
    // Zeros are written explicitly, so no amount set earlier in these parameters survives a late
    // or skipped win.
    parameters.Set(SeasonalEventHelper::EventCollectibleAmount, 0.0f);
    parameters.Set(SeasonalEventHelper::EventCollectibleMultipliedAmount, 0.0f);
    SeasonalEventHelper::SetLastProgress(0);
}

void SeasonalEventTimeLimitedGamePlay::ShowCompleteAnimationIfNeeded(ParameterDictionary& parameters) {
    double amount = 0;
    if (const ParamValue* v = parameters.TryGet(SuccessAmountKey)) v->TryGetNumber(amount);
    auto* anim = animator.Get(*this);
    if (amount > 0 && anim) {
        anim->Play("XmasHatSuccess");
        return;
    }
    // With nothing to animate, completion is reported at once; the branch above returns without
    // reporting it.
    OnAnimComplete();
}

}  // namespace quorlin
