#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/TweenShortcuts.h"
#include "game/Modules/Analytics/ParameterDictionary.h"
#include "game/Modules/Feature/Hyperstrike/HyperstrikeType.h"
#include "game/Modules/Utility/GameEventHub/GameEventRegistration.h"

namespace engine {
class Transform;
}

namespace quorlin {

// The Hyper Strike gun of the game scene. While Hyper Strike is active,
// every move (the hub's OnMoveMade) fills its combo bar and refills its
// drain bar, which empties while no move comes and then drops the combo.
// At the required count the gun turns to a passenger picked at random and
// fires: one bolt, or a lucky strike's several at different passengers,
// each hit shaking the camera. The shots change nothing in the puzzle.
// Shots queue: combos completed during a shot follow it without the gun
// turning back to rest in between. The bolt leaves when the gun's shot clip
// calls ShootElectric (through HyperstrikeIngameAnimationHelper); without
// that call the sequence still ends. Open but not active, or not open, it
// shows its locked looks; switched off it hides.
// Parts: "DrainBar", "ComboBar" (filled Images), "Gun" (its Animator, with a
// HyperstrikeIngameAnimationHelper), "GunShadow", "ShootSource", the objects
// named by the lists below.
//   {"type": "HyperstrikeIngame", "_electricTrailPrefabs": [normal, lucky], "_gunTurnTime": 0.25,
//    "_gunSwitchTargetTime": 0.15, "_electricSpeed": 3000, "_comboBarFillFactor": 8,
//    "_luckyStrikeExtraObjectPrefabs": [...], "_gunReadyParticlesNormal": [paths],
//    "_gunReadyParticlesLuckyStrike": [paths], "_shootParticles": [normal path, lucky path],
//    "_featureOpenContainers": [paths], "_featureClosedContainers": [...], "_hyperstrikeActiveContainers": [...],
//    "_hyperstrikeNotActiveContainers": [...], "_testTargets": [paths], "_screenShakeStrength": [x, y, z],
//    "_screenShakeVibrato": 20, "_screenShakeDuration": 0.3, "_screenShakeRandomness": 90,
//    "_screenShakeRandomnessMode": "Full"}
class HyperstrikeIngame : public engine::Component {
public:
    static constexpr const char* AimState = "ElectricGun_Aim_State_Transform";
    static constexpr const char* AimToIdleState = "ElectricGun_AimtoIdle_State_Transform";
    static constexpr const char* ShootTrigger = "ShootTrigger";
    static constexpr const char* ProgressGainTrigger = "ProgressGainTrigger";
    // The gun's rest direction in the screen plane.
    static constexpr float kRestX = 0.18761924f, kRestY = 0.98224187f;
    // The pause after the shot trigger before the gun turns back or on.
    static constexpr float kShotPause = 0.5f;
    static constexpr float kTrailLifetime = 4.0f;
    static constexpr float kLuckyExtrasLifetime = 1.0f;

    // The signed angle in degrees about the screen normal from the rest
    // direction to `direction` (z ignored); 0 for a zero direction.
    static float AimAngle(engine::Vector3 direction);

    void TryTriggerHyperstrikeComboMove(ParameterDictionary& parameters);
    void ShootElectric();

    // State, for the interface and tests.
    int CurrentCombo() const { return _currentCombo; }
    float RemainingComboTime() const { return _remainingComboTime; }
    float ComboBarTarget() const { return _comboBarTarget; }
    bool IsAnimationPlaying() const { return _isAnimationPlaying; }
    bool IsLuckyStrikePending() const { return _isLuckyStrikePending; }
    const std::vector<HyperstrikeType>& Queue() const { return _hyperstrikeQueue; }
    // Bolts flown and hits that shook the camera since the level began.
    int ShotsFired() const { return _shotsFired; }
    int CameraShakes() const { return _cameraShakes; }

    void Deserialize(const nlohmann::json& data) override;
    void Serialize(nlohmann::json& out) const override;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void DrainCombo(float dt);
    void GradualComboBar(float dt);
    void UpdateDrainBars(float fill);
    void UpdateComboBars(float fill);
    void SetAnimatorTriggers(const std::string& trigger);
    void PlayAnimatorClips(const std::string& state);
    void OnDrainBarEmpty();
    void SetLuckyStrikeForCurrentCombo();
    void TriggerHyperstrike();
    void OnAnimationOver();
    void ActivateHyperstrikeSequence(bool isSequenceStart);
    void OnElectricArriveAtTarget(engine::Transform* target, HyperstrikeType type);
    void OnShootOver();
    engine::Transform* GetObjectToHit() const;

    engine::Transform* Part(const std::string& path) const;
    void ShowAll(const std::vector<std::string>& paths, bool shown) const;
    // Where a target stands, in the local space of the canvas the bolts fly in.
    bool CanvasPoint(engine::Transform* target, engine::Vector2& out) const;

    // Template values.
    std::array<std::string, 2> _electricTrailPrefabs;
    std::vector<std::string> _luckyStrikeExtraObjectPrefabs;
    std::vector<std::string> _gunReadyParticlesNormal, _gunReadyParticlesLuckyStrike;
    std::array<std::string, 2> _shootParticles;
    std::vector<std::string> _featureOpenContainers, _featureClosedContainers;
    std::vector<std::string> _hyperstrikeActiveContainers, _hyperstrikeNotActiveContainers;
    std::vector<std::string> _testTargets;
    float _gunTurnTime = 0.25f;
    float _gunSwitchTargetTime = 0.15f;
    float _electricSpeed = 3000;
    float _comboBarFillFactor = 8;
    engine::Vector3 _screenShakeStrength{0.3f, 0.3f, 0};
    int _screenShakeVibrato = 20;
    float _screenShakeDuration = 0.3f;
    float _screenShakeRandomness = 90;
    engine::Tweens::ShakeRandomnessMode _screenShakeRandomnessMode = engine::Tweens::ShakeRandomnessMode::Full;

    // Tuning copied from Hyper Strike's stored values at creation.
    int _comboRequired = 6;
    float _comboDrainTime = 10;
    float _luckyStrikeRatio = 0.1f;
    int _luckyStrikeShootCount = 3;

    int _currentCombo = 0;
    float _remainingComboTime = 0;
    bool _isLuckyStrikePending = false;
    bool _isAnimationPlaying = false;
    bool _isElectricHitFeedbackPlaying = false;
    std::vector<HyperstrikeType> _hyperstrikeQueue;
    engine::Tracked<engine::Transform> _currentShootTarget;
    float _comboBarTarget = 0;
    float _comboBarFill = 0;
    bool _routinesRunning = false;
    int _shotsFired = 0;
    int _cameraShakes = 0;
    GameEventRegistration _moveMade;
};

}  // namespace quorlin
