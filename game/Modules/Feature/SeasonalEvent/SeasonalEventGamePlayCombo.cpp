/*
 * Counts quick successful moves in a row and turns the best run into collected items. Each success
 * raises comboIndex and refills _timer; Update drains the timer, and at zero TimeOut records the
 * run and starts again from 0. _highestCombo outlives the runs and feeds OnGameSuccess, the corner
 * counter and the end animation, while _isHighScoreStreak tells whether the current run set it.
 * Time passes only while _isCounterActive is set, and pausing, failing and winning clear it.
 * Delayed steps are tweens targeted at this object, so OnDestroy can kill them.
 */
#include "game/Modules/Feature/SeasonalEvent/SeasonalEventGamePlayCombo.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/Animator.h"
#include "engine/Canvas.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/ParticleSystem.h"
#include "engine/TemplateFields.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/TweenShortcuts.h"
#include "engine/Vector3.h"
#include "game/Game/MoveParameters.h"
#include "game/Modules/Audio/AudioManager.h"
#include "game/Modules/Feature/SeasonalEvent/SeasonalEventComboEffect.h"
#include "game/Modules/Feature/SeasonalEvent/SeasonalEventHelper.h"
#include "game/Modules/UI/BoosterPanel/BoosterSlider.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"

namespace quorlin {
namespace {

using F = engine::TemplateFields;
constexpr const char* kContext = "SeasonalEventGamePlayCombo";
// How long the peak of a combo travels to the corner counter.
constexpr float kPeakFlightSeconds = 0.6f;
constexpr float kEndProgressSeconds = 0.5f;

float ConstantProgress() { return ConfigSystem::GetFloat(ConfigKey::SeasonalEventConstantProgress); }

}  // namespace

// Maps a combo to a sound and a pitch in cycles of ten. Combo 3 gives r = 2 and so AudioType value
// 122 at pitch 1, combo 10 gives value 129, and combo 12 gives ComboOne at 1.1. Values 122 to 129
// are reached by a cast, so renumbering AudioType would change these sounds.
SeasonalEventGamePlayCombo::ComboSound SeasonalEventGamePlayCombo::SoundForCombo(int combo) {
    const int a = combo - 1;
    const int r = a % 10;
    const int q = a / 10;
    const AudioType type = r <= 1 ? AudioType::ComboOne : static_cast<AudioType>(120 + r);
    float pitch = 1 + 0.1f * static_cast<float>(q);
    // The first step of a cycle shares ComboOne with the second and is set a tenth lower: combos 1
    // and 2 play at 0.9 and 1, combos 11 and 12 at 1 and 1.1.
    if (r == 0) pitch -= 0.1f;
    return {type, pitch};
}

// Only positive multiples of ten give a rate. The division is on integers: combo 10 gives 10 / 9 =
// 1 and so 500, combo 20 gives 1000, and from 60 on the cap of 3000 holds.
std::optional<float> SeasonalEventGamePlayCombo::ParticleRateForCombo(int combo) {
    if (combo <= 0 || combo % 10 != 0) return std::nullopt;
    return static_cast<float>(std::min(500 * (combo / 9), 3000));
}

void SeasonalEventGamePlayCombo::Deserialize(const nlohmann::json& data) {
    comboPeakText.SetPath(F::String(data, "comboPeakText", "", kContext));
    endProgressText.SetPath(F::String(data, "endProgressText", "", kContext));
    Animator.SetPath(F::String(data, "Animator", "", kContext));
    inputBlocker = F::String(data, "inputBlocker", "", kContext);
    _particleSystem.clear();
    if (const auto it = data.find("particles"); it != data.end() && it->is_array())
        for (const auto& path : *it)
            if (path.is_string()) _particleSystem.emplace_back().SetPath(path.get<std::string>());
}

float SeasonalEventGamePlayCombo::AwaitDuration() const {
    return ConfigSystem::GetFloat(ConfigKey::SeasonalEventLevelDuration);
}

void SeasonalEventGamePlayCombo::Prepare(SeasonalEventGamePlayType) {
    _timer = AwaitDuration();
    if (auto* text = comboPeakText.Get(*this)) text->SetText("x0");
    if (auto* text = endProgressText.Get(*this))
        text->SetText(std::to_string(static_cast<int>(std::trunc(ConstantProgress()))));
    // The slider may awake after this call and then needs the current text, as UpdateComboText
    // does nothing without an instance.
    _sliderAwake = BoosterSlider::onAwake().Subscribe(
        engine::WeakCall(this, [](SeasonalEventGamePlayCombo& self) { self.UpdateComboText(); }));
    if (!inputBlocker.empty())
        if (engine::Transform* t = GetTransform()->Find(inputBlocker)) t->GetGameObject()->SetActive(false);
}

void SeasonalEventGamePlayCombo::OnDestroy() {
    StopTickingSound();
    _sliderAwake.Reset();
    engine::Tweens::Kill(this);
    SeasonalEventGamePlayBase::OnDestroy();
}

void SeasonalEventGamePlayCombo::Update() {
    if (!_isCounterActive) return;
    _timer -= engine::Clock::DeltaTime();
    UpdateSlider();
    TickingSoundRule();
    // UpdateSlider clears the flag when no combo is running, and this second check then keeps
    // TimeOut from recording a run of 0.
    if (_isCounterActive && _timer <= 0) TimeOut();
}

void SeasonalEventGamePlayCombo::UpdateSlider() {
    BoosterSlider* slider = BoosterSlider::Instance();
    // A running combo shows the share of time left, 0.5 for 2 of 4 seconds. At combo 0 there is
    // nothing to time, so the bar is emptied and the counter stopped.
    if (comboIndex != 0) {
        if (slider) slider->UpdateSlider(_timer / AwaitDuration());
        return;
    }
    if (slider) slider->UpdateSlider(0);
    _isCounterActive = false;
    StopTickingSound();
}

void SeasonalEventGamePlayCombo::UpdateComboText() {
    if (BoosterSlider* slider = BoosterSlider::Instance()) slider->UpdateText(fmt::format("combo x{0}", comboIndex));
}

void SeasonalEventGamePlayCombo::TickingSoundRule() {
    // The sound starts in the last second, and the flag stays set until StopTickingSound, so the
    // calls from each frame do not restart it.
    if (timeBarProgressSoundActive || _timer > 1) return;
    timeBarProgressSoundActive = true;
    AudioManager::PlayAudio(AudioType::TimeBarProgress, true);
}

void SeasonalEventGamePlayCombo::StopTickingSound() {
    if (!timeBarProgressSoundActive) return;
    timeBarProgressSoundActive = false;
    AudioManager::StopAudio(AudioType::TimeBarProgress);
}

void SeasonalEventGamePlayCombo::OnSuccessfulMove(ParameterDictionary& parameters) {
    // Has to come before the timer is refilled below: with a window of 5 seconds and 3.5 left, the
    // step took 1.5. The first move of a run continues nothing and is not timed.
    if (comboIndex > 0 && _totalComboIndex <= 9) _comboDurations.push_back(AwaitDuration() - _timer);
    ++comboIndex;
    PlayParticles(comboIndex);
    ++_totalComboIndex;
    if (comboIndex > _highestCombo) {
        _isHighScoreStreak = true;
        _highestCombo = comboIndex;
    }
    const ComboSound sound = SoundForCombo(comboIndex);
    AudioManager::PlayAudio(sound.type, sound.pitch, false);
    UpdateComboText();
    _timer = AwaitDuration();
    _isCounterActive = true;
    StopTickingSound();

    if (const std::optional<engine::Vector3> at = MoveParameters::TryGetMovePosition(parameters)) {
        engine::GameObject* effect = engine::Templates::Instantiate(ComboEffectTemplate);
        if (auto* combo = effect ? effect->GetComponent<SeasonalEventComboEffect>() : nullptr)
            combo->Prepare(*at, comboIndex);
    } else {
        engine::Log::Warning("Move position data couldn't be found!");
    }
    const std::optional<bool> gameOver = MoveParameters::TryGetGameOver(parameters);
    if (!gameOver) {
        engine::Log::Error("Game Over data couldn't be found!");
    } else if (*gameOver && !inputBlocker.empty()) {
        if (engine::Transform* t = GetTransform()->Find(inputBlocker)) {
            if (auto* canvas = t->GetComponent<engine::Canvas>()) canvas->SetSortingLayerName("UI");
            t->GetGameObject()->SetActive(true);
        }
    }
}

void SeasonalEventGamePlayCombo::PlayParticles(int combo) {
    const std::optional<float> rate = ParticleRateForCombo(combo);
    if (!rate) return;
    for (const auto& ref : _particleSystem)
        if (engine::ParticleSystem* particles = ref.Get(*this)) {
            particles->SetEmissionRate(*rate);
            particles->Play();
        }
}

void SeasonalEventGamePlayCombo::TimeOut() {
    _isCounterActive = false;
    StopTickingSound();
    // Checked before RecordCombo, which zeroes comboIndex and clears the streak flag. PeakFlight
    // reads that flag too.
    if (_highestCombo == comboIndex && _isHighScoreStreak)
        PeakFlight();
    else
        AudioManager::PlayAudio(AudioType::ComboLost);
    RecordCombo();
    UpdateComboText();
}

void SeasonalEventGamePlayCombo::RecordCombo() {
    _comboIndexes.push_back(comboIndex);
    ++_numComboWithOne;
    if (comboIndex > 1) ++_numComboWithoutOne;
    comboIndex = 0;
    _isHighScoreStreak = false;
}

void SeasonalEventGamePlayCombo::PeakFlight() {
    AudioManager::PlayAudio(_isHighScoreStreak ? AudioType::HighestCombo : AudioType::HighComboSwipe);
    // A new run may have begun by the time the peak lands, so OnPeakLanded shows _highestCombo and
    // not comboIndex.
    engine::Tweens::DelayedCall(kPeakFlightSeconds,
                                engine::WeakCall(this, [](SeasonalEventGamePlayCombo& self) { self.OnPeakLanded(); }))
        .SetTarget(this);
}

void SeasonalEventGamePlayCombo::OnPeakLanded() {
    AudioManager::PlayAudio(AudioType::UpperRightHeartComing);
    if (isCompleted)
        EndAnimation();
    else if (auto* anim = Animator.Get(*this))
        anim->Play("Collect");
    if (auto* text = comboPeakText.Get(*this)) text->SetText(fmt::format("x{0}", _highestCombo));
}

void SeasonalEventGamePlayCombo::EndAnimation() {
    auto* anim = Animator.Get(*this);
    if (_highestCombo > 0 && anim) {
        anim->Play("XmasHatSuccess");
        return;
    }
    // Without a combo or an animator no clip plays, so the completion is called directly;
    // otherwise it is left to the clip event of the same name.
    OnAnimComplete();
}

void SeasonalEventGamePlayCombo::UpdateEndProgressText() {
    if (_highestCombo > 1) AudioManager::PlayAudio(AudioType::HeartIncrease);
    // The count starts at the amount for a combo of 1: with 2 per step and a best of 5 it runs
    // from 2 to 10, cut to whole numbers on the way.
    const float from = ConstantProgress();
    const float to = ConstantProgress() * static_cast<float>(_highestCombo);
    engine::Tweens::Virtual(from, to, kEndProgressSeconds,
                            engine::WeakCall(this,
                                             [](SeasonalEventGamePlayCombo& self, float v) {
                                                 if (auto* text = self.endProgressText.Get(self))
                                                     text->SetText(std::to_string(static_cast<int>(std::trunc(v))));
                                             }))
        .SetTarget(this);
}

void SeasonalEventGamePlayCombo::OnGameSuccess(ParameterDictionary& parameters) {
    SeasonalEventGamePlayBase::OnGameSuccess(parameters);
    _isCounterActive = false;
    StopTickingSound();
    const float collected = ConstantProgress() * static_cast<float>(_highestCombo);
    SeasonalEventHelper::OnLevelSuccess(parameters, collected, collected);
    RecordCombo();
}

void SeasonalEventGamePlayCombo::OnGameEnd(ParameterDictionary&) { OnGamePause(); }

void SeasonalEventGamePlayCombo::OnGamePause() {
    _isCounterActive = false;
    StopTickingSound();
}

void SeasonalEventGamePlayCombo::OnGameResume() {
    _isCounterActive = true;
    TickingSoundRule();
}

void SeasonalEventGamePlayCombo::OnEgoUse(ParameterDictionary&) {
    _isCounterActive = true;
    _timer = AwaitDuration();
    // This stops the counter again if no combo was running, so the refilled window counts down
    // only for a live one.
    UpdateSlider();
}

void SeasonalEventGamePlayCombo::OnUnpredictedMoveFail(ParameterDictionary&) {
    // Takes back one counted success. A run of 5 that set the best becomes 4 with a best of 4; a
    // run of 3 behind an older best of 8 becomes 2 and the 8 stays.
    comboIndex = std::max(0, comboIndex - 1);
    if (_isHighScoreStreak) _highestCombo = std::max(0, _highestCombo - 1);
    UpdateSlider();
    UpdateComboText();
}

void SeasonalEventGamePlayCombo::ShowCompleteAnimationIfNeeded(ParameterDictionary&) {
    _isCounterActive = false;
    isCompleted = true;
    StopTickingSound();
    UpdateSlider();
    if (_isHighScoreStreak)
        PeakFlight();
    else
        EndAnimation();
}

void SeasonalEventGamePlayCombo::CollectAnalyticsKeys(std::vector<std::string>& keys) {
    // The key must match the one that OnGameDistribute sets.
    keys.emplace_back("combo_details");
}

std::string SeasonalEventGamePlayCombo::ComboDetails() const {
    const size_t counted = std::min<size_t>(10, _comboDurations.size());
    float sum = 0;
    for (size_t i = 0; i < counted; ++i) sum += _comboDurations[i];
    // No timed step (a level of at most one seating in a row) has a mean of 0, not 0 / 0.
    const float mean = counted == 0 ? 0.0f : sum / static_cast<float>(counted);
    // A best of 5 with recorded runs 5, 1 and 3 and a mean of 1.5 gives 5|3|2|1.5|5|3|, as the run
    // of 1 appears only in the first of the two counts.
    std::string details = fmt::format("{0}|{1}|{2}|{3}|", _highestCombo, _numComboWithOne, _numComboWithoutOne, mean);
    for (int combo : _comboIndexes)
        if (combo >= 2) details += fmt::format("{0}|", combo);
    return details;
}

void SeasonalEventGamePlayCombo::OnGameDistribute(ParameterDictionary& parameters) {
    parameters.Set("combo_details", ComboDetails());
}

}  // namespace quorlin
