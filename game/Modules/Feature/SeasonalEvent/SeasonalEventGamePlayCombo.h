#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/ChildRef.h"
#include "engine/Event.h"
#include "game/Modules/Audio/AudioType.h"
#include "game/Modules/Feature/SeasonalEvent/SeasonalEventGamePlayBase.h"

namespace engine {
class Animator;
class Canvas;
class ParticleSystem;
class Text;
}  // namespace engine

namespace quorlin {

// Hearts: each walk that seats a passenger on its own seat within the waiting
// time of the last one (SeasonalEventLevelDuration) makes the combo one
// longer; a win collects SeasonalEventConstantProgress x the level's highest
// combo, not multiplied.
//   {"type": "SeasonalEventGamePlayCombo", "comboPeakText": "Peak/Text",
//    "endProgressText": "End/Text", "Animator": ".", "inputBlocker": "InputBlocker",
//    "particles": ["Particles/Left", "Particles/Right"]}
class SeasonalEventGamePlayCombo : public SeasonalEventGamePlayBase {
public:
    struct ComboSound {
        AudioType type;
        float pitch;
        bool operator==(const ComboSound&) const = default;
    };
    // The sound of combo n (from 1): ten steps rising, each ten a tone higher.
    static ComboSound SoundForCombo(int comboIndex);
    // The particles' emission rate at combo n; none when n plays no particles.
    static std::optional<float> ParticleRateForCombo(int comboIndex);
    static constexpr const char* ComboEffectTemplate = "Prefabs/ComboEffect";

    void Prepare(SeasonalEventGamePlayType type) override;
    void OnGameDistribute(ParameterDictionary& parameters) override;
    void CollectAnalyticsKeys(std::vector<std::string>& keys) override;
    void OnUnpredictedMoveFail(ParameterDictionary& parameters) override;
    void OnSuccessfulMove(ParameterDictionary& parameters) override;
    void OnGameSuccess(ParameterDictionary& parameters) override;
    void OnGameEnd(ParameterDictionary& parameters) override;
    void OnGamePause() override;
    void OnGameResume() override;
    void OnEgoUse(ParameterDictionary& parameters) override;
    void ShowCompleteAnimationIfNeeded(ParameterDictionary& parameters) override;
    // Animation event of the template: the collection counts up.
    void UpdateEndProgressText();

    int ComboIndex() const { return comboIndex; }
    int HighestCombo() const { return _highestCombo; }
    bool IsCounterActive() const { return _isCounterActive; }
    // "combo_details": highest|ended|ended above one|mean step time|then each ended combo of two or more|.
    std::string ComboDetails() const;

    void Deserialize(const nlohmann::json& data) override;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    float AwaitDuration() const;
    void UpdateSlider();
    void UpdateComboText();
    void TickingSoundRule();
    void StopTickingSound();
    void TimeOut();
    void RecordCombo();
    void PlayParticles(int combo);
    void PeakFlight();
    void OnPeakLanded();
    void EndAnimation();

    int comboIndex = 0;
    int _highestCombo = 0;
    bool _isHighScoreStreak = false;
    float _timer = 0;
    bool _isCounterActive = false;
    bool isCompleted = false;
    bool timeBarProgressSoundActive = false;
    int _numComboWithOne = 0;
    int _numComboWithoutOne = 0;
    std::vector<int> _comboIndexes;
    std::vector<float> _comboDurations;
    int _totalComboIndex = 0;

    engine::ChildRef<engine::Text> comboPeakText;
    engine::ChildRef<engine::Text> endProgressText;
    engine::ChildRef<engine::Animator> Animator;
    std::string inputBlocker;
    std::vector<engine::ChildRef<engine::ParticleSystem>> _particleSystem;
    engine::Event<>::Handle _sliderAwake;
};

}  // namespace quorlin
