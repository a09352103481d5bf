/*
 * Counts moves into combos, queues one shot for each completed combo and plays the queue one shot
 * at a time. TryTriggerHyperstrikeComboMove is the entry from the hub; ActivateHyperstrikeSequence
 * turns the gun and sets the shot trigger, ShootElectric sends the bolts, and OnShootOver and
 * OnAnimationOver either chain to the next shot or return to rest. The front of _hyperstrikeQueue
 * is the shot being played and stays there until OnAnimationOver removes it. While
 * _isAnimationPlaying is set, moves still count, but the drain timer stands still and the combo
 * bar keeps its target.
 */
#include "game/Modules/Feature/Hyperstrike/HyperstrikeIngame.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/Animator.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/RectTransform.h"
#include "engine/RectTransformUtility.h"
#include "engine/TemplateFields.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "game/Game/GameManager.h"
#include "game/Game/LevelBoard.h"
#include "game/Game/Person.h"
#include "game/Modules/Feature/Hyperstrike/HyperstrikeHelper.h"
#include "game/Modules/Utility/GameEventHub/GameEventHubHelper.h"
#include "game/Modules/Utils/HapticManager.h"

namespace quorlin {
namespace {
constexpr const char* kContext = "HyperstrikeIngame";
constexpr std::array<const char*, 2> kShakeModes{"Full", "Harmonic"};

// A missing key gives an empty list silently, a value that is no array gives an empty list with an
// error, and entries that are not strings are left out, so the result can be shorter than the
// template's list.
std::vector<std::string> Paths(const nlohmann::json& data, const char* key) {
    std::vector<std::string> paths;
    const auto it = data.find(key);
    if (it == data.end()) return paths;
    if (!it->is_array()) {
        engine::Log::Error(fmt::format("{}: \"{}\" is not a list of paths", kContext, key));
        return paths;
    }
    for (const auto& p : *it)
        if (p.is_string()) paths.push_back(p.get<std::string>());
    return paths;
}

// Overrides just the slots the list fills: over a fallback of {a, b}, the list [c] gives {c, b},
// and entries past the second are ignored. ShootElectric takes slot 0 for a normal shot and slot 1
// for a lucky strike.
std::array<std::string, 2> Pair(const nlohmann::json& data, const char* key, std::array<std::string, 2> fallback) {
    const std::vector<std::string> paths = Paths(data, key);
    for (size_t i = 0; i < paths.size() && i < 2; ++i) fallback[i] = paths[i];
    return fallback;
}
}  // namespace

float HyperstrikeIngame::AimAngle(engine::Vector3 direction) {
    const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    if (length <= 0) return 0;
    const float x = direction.x / length, y = direction.y / length;
    // For unit vectors these are the sine and cosine of the angle, so atan2 gives it with its
    // sign, positive counter-clockwise. Straight up (0, 1) has cross 0.188 and dot 0.982, about
    // 10.8 degrees; straight right (1, 0) has cross -0.982 and dot 0.188, about -79.2.
    const float cross = kRestX * y - kRestY * x;
    const float dot = kRestX * x + kRestY * y;
    return std::atan2(cross, dot) * 180.0f / 3.14159265f;
}

void HyperstrikeIngame::Deserialize(const nlohmann::json& data) {
    Component::Deserialize(data);
    using F = engine::TemplateFields;
    // Pairs and single values pass their current value as the fallback, so an omitted key keeps
    // the member's default; a list read by Paths alone becomes empty instead.
    _electricTrailPrefabs = Pair(data, "_electricTrailPrefabs", _electricTrailPrefabs);
    _luckyStrikeExtraObjectPrefabs = Paths(data, "_luckyStrikeExtraObjectPrefabs");
    _gunReadyParticlesNormal = Paths(data, "_gunReadyParticlesNormal");
    _gunReadyParticlesLuckyStrike = Paths(data, "_gunReadyParticlesLuckyStrike");
    _shootParticles = Pair(data, "_shootParticles", _shootParticles);
    _featureOpenContainers = Paths(data, "_featureOpenContainers");
    _featureClosedContainers = Paths(data, "_featureClosedContainers");
    _hyperstrikeActiveContainers = Paths(data, "_hyperstrikeActiveContainers");
    _hyperstrikeNotActiveContainers = Paths(data, "_hyperstrikeNotActiveContainers");
    _testTargets = Paths(data, "_testTargets");
    _gunTurnTime = F::Float(data, "_gunTurnTime", _gunTurnTime, kContext);
    _gunSwitchTargetTime = F::Float(data, "_gunSwitchTargetTime", _gunSwitchTargetTime, kContext);
    _electricSpeed = F::Float(data, "_electricSpeed", _electricSpeed, kContext);
    _comboBarFillFactor = F::Float(data, "_comboBarFillFactor", _comboBarFillFactor, kContext);
    _screenShakeStrength = F::Vec3(data, "_screenShakeStrength", _screenShakeStrength, kContext);
    _screenShakeVibrato = F::Int(data, "_screenShakeVibrato", _screenShakeVibrato, kContext);
    _screenShakeDuration = F::Float(data, "_screenShakeDuration", _screenShakeDuration, kContext);
    _screenShakeRandomness = F::Float(data, "_screenShakeRandomness", _screenShakeRandomness, kContext);
    _screenShakeRandomnessMode =
        F::Enum(data, "_screenShakeRandomnessMode", _screenShakeRandomnessMode, kShakeModes, kContext);
}

void HyperstrikeIngame::Serialize(nlohmann::json& out) const {
    Component::Serialize(out);
    using F = engine::TemplateFields;
    out["_electricTrailPrefabs"] = _electricTrailPrefabs;
    out["_luckyStrikeExtraObjectPrefabs"] = _luckyStrikeExtraObjectPrefabs;
    out["_gunReadyParticlesNormal"] = _gunReadyParticlesNormal;
    out["_gunReadyParticlesLuckyStrike"] = _gunReadyParticlesLuckyStrike;
    out["_shootParticles"] = _shootParticles;
    out["_featureOpenContainers"] = _featureOpenContainers;
    out["_featureClosedContainers"] = _featureClosedContainers;
    out["_hyperstrikeActiveContainers"] = _hyperstrikeActiveContainers;
    out["_hyperstrikeNotActiveContainers"] = _hyperstrikeNotActiveContainers;
    out["_testTargets"] = _testTargets;
    out["_gunTurnTime"] = _gunTurnTime;
    out["_gunSwitchTargetTime"] = _gunSwitchTargetTime;
    out["_electricSpeed"] = _electricSpeed;
    out["_comboBarFillFactor"] = _comboBarFillFactor;
    out["_screenShakeStrength"] = F::Write(_screenShakeStrength);
    out["_screenShakeVibrato"] = _screenShakeVibrato;
    out["_screenShakeDuration"] = _screenShakeDuration;
    out["_screenShakeRandomness"] = _screenShakeRandomness;
    out["_screenShakeRandomnessMode"] = F::EnumName(_screenShakeRandomnessMode, kShakeModes);
}

// An empty path stands for an unset slot and gives null. Callers test the result, so a template
// may leave parts out.
engine::Transform* HyperstrikeIngame::Part(const std::string& path) const {
    return path.empty() ? nullptr : GetTransform()->Find(path);
}

void HyperstrikeIngame::ShowAll(const std::vector<std::string>& paths, bool shown) const {
    for (const std::string& path : paths)
        if (engine::Transform* t = Part(path)) t->GetGameObject()->SetActive(shown);
}

// --- Creation and frames

void HyperstrikeIngame::Awake() {
    // Leaving before the registration, with _routinesRunning still false, keeps a switched-off gun
    // from counting moves or driving its bars.
    if (!HyperstrikeHelper::IsEnabled()) {
        GetGameObject()->SetActive(false);
        return;
    }
    _moveMade = GameEventHubHelper::Register(
        GameEventType::OnMoveMade, nullptr, engine::WeakCall(this, [](HyperstrikeIngame& self, ParameterDictionary& p) {
            self.TryTriggerHyperstrikeComboMove(p);
        }));
    _comboRequired = HyperstrikeHelper::ComboRequired();
    if (_comboRequired < 1) {
        // A combo of 0 moves would fire at no move at all and divide the bar by 0.
        engine::Log::Error(fmt::format("{}: a required combo of {} is below 1; 1 is used", kContext, _comboRequired));
        _comboRequired = 1;
    }
    // These copies hold for the component's whole life. The choice of when to draw a lucky strike
    // is not copied; SetLuckyStrikeForCurrentCombo asks for it at each move.
    _comboDrainTime = HyperstrikeHelper::ComboDrainTime();
    _luckyStrikeRatio = HyperstrikeHelper::LuckyStrikeRatio();
    _luckyStrikeShootCount = HyperstrikeHelper::LuckyStrikeShootCount();
    UpdateDrainBars(0);
    UpdateComboBars(0);
    // The active case starts the per-frame bars and leaves the containers as the template has
    // them. The other two cases switch containers and leave _routinesRunning false.
    if (HyperstrikeHelper::IsHyperstrikeActive()) {
        _routinesRunning = true;
        OnDrainBarEmpty();
    } else if (HyperstrikeHelper::IsOpen()) {
        ShowAll(_hyperstrikeActiveContainers, false);
        ShowAll(_hyperstrikeNotActiveContainers, true);
    } else {
        ShowAll(_featureOpenContainers, false);
        ShowAll(_featureClosedContainers, true);
    }
}

void HyperstrikeIngame::OnDestroy() {
    // Assigning an empty registration gives up the hub's callback. Kill then ends the tweens that
    // have this component as their target: the shot sequence and the turns back to rest.
    _moveMade = {};
    engine::Tweens::Kill(this);
}

void HyperstrikeIngame::Update() {
    // A move without walking, for trying the gun at the desk; never in a release.
    if (engine::Application::IsDevelopmentBuild() && engine::Input::GetKeyDown(engine::KeyCode::Space))
        GameEventHubHelper::TriggerEvent(GameEventType::OnMoveMade, nullptr, std::nullopt);
    if (!_routinesRunning) return;
    const float dt = engine::Clock::DeltaTime();
    // Draining comes first, so a combo dropped in this frame has already set the bar's target to 0
    // when the bar takes its step.
    DrainCombo(dt);
    GradualComboBar(dt);
}

// Time stands still during a shot, so a combo begun meanwhile cannot run out before the gun is
// back. With 10 seconds allowed and 4 left the bar shows 0.4; a drain time of 0 or less shows an
// empty bar instead of dividing by it.
void HyperstrikeIngame::DrainCombo(float dt) {
    if (_isAnimationPlaying) return;
    _remainingComboTime = std::max(_remainingComboTime - dt, 0.0f);
    UpdateDrainBars(_comboDrainTime > 0 ? _remainingComboTime / _comboDrainTime : 0);
    if (_remainingComboTime <= 0) OnDrainBarEmpty();
}

void HyperstrikeIngame::GradualComboBar(float dt) {
    // Closes a share of the remaining gap each frame, so the bar slows as it nears the target.
    // With factor 8 and a frame of 1/60 s the share is 0.133: from 0 towards 0.5 the first step is
    // about 0.067. The clamp to 1 stops a long frame from overshooting.
    _comboBarFill += (_comboBarTarget - _comboBarFill) * std::clamp(_comboBarFillFactor * dt, 0.0f, 1.0f);
    UpdateComboBars(_comboBarFill);
}

void HyperstrikeIngame::UpdateDrainBars(float fill) {
    if (engine::Transform* t = Part("DrainBar"))
        if (auto* image = t->GetComponent<engine::Image>()) image->SetFillAmount(fill);
}

void HyperstrikeIngame::UpdateComboBars(float fill) {
    // Kept even where the bar's part is absent, because GradualComboBar takes its next step from
    // this value.
    _comboBarFill = fill;
    if (engine::Transform* t = Part("ComboBar"))
        if (auto* image = t->GetComponent<engine::Image>()) image->SetFillAmount(fill);
}

void HyperstrikeIngame::SetAnimatorTriggers(const std::string& trigger) {
    if (engine::Transform* gun = Part("Gun"))
        if (auto* animator = gun->GetComponent<engine::Animator>()) animator->SetTrigger(trigger);
}

void HyperstrikeIngame::PlayAnimatorClips(const std::string& state) {
    if (engine::Transform* gun = Part("Gun"))
        if (auto* animator = gun->GetComponent<engine::Animator>()) animator->Play(state);
}

// Drops the combo along with a lucky strike already drawn for it, but leaves queued shots alone.
// DrainCombo calls this on every frame while the timer is at 0 and no shot plays, so it has to
// stay harmless when repeated.
void HyperstrikeIngame::OnDrainBarEmpty() {
    _currentCombo = 0;
    _isLuckyStrikePending = false;
    _comboBarTarget = 0;
}

// --- Moves

void HyperstrikeIngame::TryTriggerHyperstrikeComboMove(ParameterDictionary&) {
    // The registration is made in Awake whether or not Hyper Strike is active, so the test belongs
    // here.
    if (!HyperstrikeHelper::IsHyperstrikeActive()) return;
    ++_currentCombo;
    _remainingComboTime = _comboDrainTime;
    // Has to follow the increment, since the draw compares the new count, and come before
    // TriggerHyperstrike, which reads the pending flag.
    SetLuckyStrikeForCurrentCombo();
    // At a required combo of 6, the second move aims the bar at 0.33 and the sixth at 1. That
    // sixth move then starts the shot and zeroes the count, but the bar stays full until
    // OnAnimationOver sets the target again.
    if (!_isAnimationPlaying) _comboBarTarget = static_cast<float>(_currentCombo) / static_cast<float>(_comboRequired);
    if (_currentCombo >= _comboRequired) {
        TriggerHyperstrike();
        _currentCombo = 0;
    } else if (!_isAnimationPlaying) {
        SetAnimatorTriggers(ProgressGainTrigger);
    }
}

// Draws once per combo, at its first or its completing move; with a required combo of 1 these are
// the same move. At a ratio of 0.1 a draw of 0.05 wins and one of 0.1 does not. A win shows the
// extra objects at once, even when the shot itself is still several moves away.
void HyperstrikeIngame::SetLuckyStrikeForCurrentCombo() {
    const bool drawNow =
        HyperstrikeHelper::IsLuckyStrikeTriggeredAtStart() ? _currentCombo == 1 : _currentCombo == _comboRequired;
    if (!drawNow || engine::Random::Value() >= _luckyStrikeRatio) return;
    _isLuckyStrikePending = true;
    engine::Transform* canvas = GetTransform();
    for (const std::string& prefab : _luckyStrikeExtraObjectPrefabs)
        if (engine::GameObject* extra = engine::Templates::Instantiate(prefab, canvas))
            engine::GameObject::Destroy(extra, kLuckyExtrasLifetime);
}

// Fixes the shot's type at the moment its combo completes and clears the flag, so the next combo
// makes its own draw. During a running shot it just queues; OnAnimationOver picks the entry up.
void HyperstrikeIngame::TriggerHyperstrike() {
    _hyperstrikeQueue.push_back(_isLuckyStrikePending ? HyperstrikeType::LuckyStrike : HyperstrikeType::Normal);
    _isLuckyStrikePending = false;
    if (!_isAnimationPlaying) ActivateHyperstrikeSequence(true);
}

// --- The shot sequence

engine::Transform* HyperstrikeIngame::GetObjectToHit() const {
    // The level's passengers; the template's own targets where no level stands.
    std::vector<engine::Transform*> targets;
    if (GameManager* gm = GameManager::instance())
        if (LevelBoard* board = gm->Board())
            for (Person* p : board->People()) targets.push_back(p->GetTransform());
    if (targets.empty())
        for (const std::string& path : _testTargets)
            if (engine::Transform* t = Part(path)) targets.push_back(t);
    // Null is a valid answer: the gun then aims along its rest direction, and ShootElectric lands
    // the hit without a flight.
    if (targets.empty()) return nullptr;
    return targets[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(targets.size())))];
}

// Brings interface targets, through their pivot, and world targets, through the main camera, into
// one space, so aim and flight can subtract the points. On false, `out` is not to be used.
bool HyperstrikeIngame::CanvasPoint(engine::Transform* target, engine::Vector2& out) const {
    auto* canvas = GetGameObject()->GetComponent<engine::RectTransform>();
    if (!target || !canvas) return false;
    engine::Vector2 screen;
    if (auto* rect = target->GetGameObject()->GetComponent<engine::RectTransform>())
        screen = engine::RectTransformUtility::PivotToScreenPoint(*rect);
    else
        screen = engine::RectTransformUtility::WorldToScreenPoint(engine::Camera::Main(), target->GetPosition());
    return engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*canvas, screen, out);
}

void HyperstrikeIngame::ActivateHyperstrikeSequence(bool isSequenceStart) {
    if (_hyperstrikeQueue.empty()) return;
    const bool lucky = _hyperstrikeQueue.front() == HyperstrikeType::LuckyStrike;
    ShowAll(_gunReadyParticlesNormal, !lucky);
    ShowAll(_gunReadyParticlesLuckyStrike, lucky);
    _isAnimationPlaying = true;
    // Chosen here so that the gun aims at the same target the first bolt flies to. It is held as a
    // tracked reference because the target may be gone by the time the shot clip fires.
    _currentShootTarget = engine::Tracked<engine::Transform>(GetObjectToHit());

    // Stays 0, the rest direction, if either the muzzle or the target has no point on the canvas.
    float angle = 0;
    engine::Vector2 from, to;
    if (CanvasPoint(Part("ShootSource"), from) && CanvasPoint(_currentShootTarget.Get(), to))
        angle = AimAngle(engine::Vector3{to.x - from.x, to.y - from.y, 0});
    // The first shot turns from rest with _gunTurnTime; a chained one swings over from the
    // previous target with _gunSwitchTargetTime and does not replay the aim state.
    const float turn = isSequenceStart ? _gunTurnTime : _gunSwitchTargetTime;
    engine::Sequence sequence = engine::Tweens::NewSequence();
    if (isSequenceStart)
        sequence.AppendCallback(
            engine::WeakCall(this, [](HyperstrikeIngame& self) { self.PlayAnimatorClips(AimState); }));
    if (engine::Transform* gun = Part("Gun"))
        sequence.Append(engine::Tweens::LocalRotate(gun, {0, 0, angle}, turn));
    else
        sequence.AppendInterval(turn);
    if (engine::Transform* shadow = Part("GunShadow"))
        sequence.Join(engine::Tweens::LocalRotate(shadow, {0, 0, -angle}, turn));
    sequence.AppendCallback(
        engine::WeakCall(this, [](HyperstrikeIngame& self) { self.SetAnimatorTriggers(ShootTrigger); }));
    // OnShootOver hangs on this pause and not on the bolts, so a clip that never calls
    // ShootElectric cannot hold up the queue.
    sequence.AppendInterval(kShotPause);
    sequence.AppendCallback(engine::WeakCall(this, [](HyperstrikeIngame& self) { self.OnShootOver(); }));
    // Lets OnDestroy stop the sequence through Tweens::Kill(this).
    sequence.SetTarget(this);
}

void HyperstrikeIngame::ShootElectric() {
    // Reads the type from the queue's front, which is why the entry must stay there until the shot
    // is over. With an empty queue the call fires one normal bolt.
    const bool lucky = !_hyperstrikeQueue.empty() && _hyperstrikeQueue.front() == HyperstrikeType::LuckyStrike;
    const HyperstrikeType type = lucky ? HyperstrikeType::LuckyStrike : HyperstrikeType::Normal;
    if (engine::Transform* particles = Part(_shootParticles[lucky ? 1 : 0]))
        particles->GetGameObject()->SetActive(true);
    const int shots = lucky ? std::max(1, _luckyStrikeShootCount) : 1;
    engine::Transform* canvas = GetTransform();
    engine::Vector2 from;
    const bool hasSource = CanvasPoint(Part("ShootSource"), from);
    for (int i = 0; i < shots; ++i) {
        // The first bolt takes the target the gun aimed at; clearing it makes each further bolt of
        // a lucky strike draw again at random. A target that has vanished is replaced in the same
        // way.
        engine::Transform* target = _currentShootTarget.Get();
        if (!target) target = GetObjectToHit();
        _currentShootTarget = {};
        ++_shotsFired;
        engine::Vector2 to;
        engine::GameObject* trail = engine::Templates::Instantiate(_electricTrailPrefabs[lucky ? 1 : 0], canvas);
        auto* rect = trail ? trail->GetComponent<engine::RectTransform>() : nullptr;
        engine::Tracked<engine::Transform> hit(target);
        auto arrive = engine::WeakCall(
            this, [hit, type](HyperstrikeIngame& self) { self.OnElectricArriveAtTarget(hit.Get(), type); });
        if (!rect || !hasSource || !CanvasPoint(target, to)) {
            // Nothing to fly or nowhere to fly to: the hit still lands.
            if (trail) engine::GameObject::Destroy(trail);
            arrive();
            continue;
        }
        rect->SetAnchorMin({0.5f, 0.5f});
        rect->SetAnchorMax({0.5f, 0.5f});
        rect->SetAnchoredPosition(from);
        const float dx = to.x - from.x, dy = to.y - from.y;
        const float distance = std::sqrt(dx * dx + dy * dy);
        // At a speed of 3000 a distance of 1500 takes 0.5 s. A speed of 0 or less gives a flight
        // of no length instead of a division by 0.
        const float seconds = _electricSpeed > 0 ? distance / _electricSpeed : 0;
        rect->SetLocalEulerAngles({0, 0, std::atan2(dy, dx) * 180.0f / 3.14159265f});
        engine::Tweens::AnchorPos(rect, to, seconds).SetEase(engine::Ease::Linear).OnComplete(arrive);
        // The lifetime runs from launch, not from arrival, so the flight has to fit into it: at a
        // speed of 3000, 4 seconds cover 12000 units.
        engine::GameObject::Destroy(trail, kTrailLifetime);
    }
}

void HyperstrikeIngame::OnElectricArriveAtTarget(engine::Transform*, HyperstrikeType) {
    // Hits landing during a shake add nothing, so a lucky strike's bolts arriving close together
    // give one shake and one haptic pulse.
    if (_isElectricHitFeedbackPlaying) return;
    HapticManager::Play(HapticType::Medium_Intensity);
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return;
    // Set after the camera test, since without a shake nothing would clear it again. Both
    // OnComplete and OnKill reset it, because a shake cut short would otherwise block the feedback
    // of all later hits.
    _isElectricHitFeedbackPlaying = true;
    ++_cameraShakes;
    engine::Tweens::ShakePosition(camera->GetTransform(), _screenShakeDuration, _screenShakeStrength,
                                  _screenShakeVibrato, _screenShakeRandomness, true, _screenShakeRandomnessMode)
        .OnComplete(engine::WeakCall(this, [](HyperstrikeIngame& self) { self._isElectricHitFeedbackPlaying = false; }))
        .OnKill(engine::WeakCall(this, [](HyperstrikeIngame& self) { self._isElectricHitFeedbackPlaying = false; }));
}

void HyperstrikeIngame::OnShootOver() {
    // The current shot is still in the queue, so a size above 1 means another one waits. The gun
    // then skips the way back to rest and goes straight on to the next target.
    if (_hyperstrikeQueue.size() > 1) return OnAnimationOver();
    ShowAll(_gunReadyParticlesNormal, false);
    ShowAll(_gunReadyParticlesLuckyStrike, false);
    for (const std::string& path : _shootParticles)
        if (engine::Transform* t = Part(path)) t->GetGameObject()->SetActive(false);
    PlayAnimatorClips(AimToIdleState);
    engine::Transform* gun = Part("Gun");
    if (engine::Transform* shadow = Part("GunShadow"))
        engine::Tweens::LocalRotate(shadow, {0, 0, 0}, _gunTurnTime).SetTarget(this);
    // OnAnimationOver alone clears _isAnimationPlaying, so it must be reached even without a gun
    // part; the delayed call then stands in for the turn and takes equally long.
    auto over = engine::WeakCall(this, [](HyperstrikeIngame& self) { self.OnAnimationOver(); });
    if (gun)
        engine::Tweens::LocalRotate(gun, {0, 0, 0}, _gunTurnTime).SetTarget(this).OnComplete(over);
    else
        engine::Tweens::DelayedCall(_gunTurnTime, over, false).SetTarget(this);
}

void HyperstrikeIngame::OnAnimationOver() {
    if (!_hyperstrikeQueue.empty()) _hyperstrikeQueue.erase(_hyperstrikeQueue.begin());
    // Also catches a combo completed while the gun was turning back, after OnShootOver had found
    // nothing waiting.
    if (!_hyperstrikeQueue.empty()) return ActivateHyperstrikeSequence(false);
    _isAnimationPlaying = false;
    // Catches up with moves counted during the shot: 2 of 6 made meanwhile send the bar from full
    // to 0.33, none sends it to 0.
    _comboBarTarget = static_cast<float>(_currentCombo) / static_cast<float>(_comboRequired);
}

}  // namespace quorlin
