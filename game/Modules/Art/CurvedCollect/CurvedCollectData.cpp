/*
 * Runs fly-to-target animations: each Play makes a Run, a coroutine creates its objects one by one
 * with a pause after each, and an object may burst outwards before a CurvedCollectSequence carries
 * it to the target. Arrival, Kill, a failed creation and Interrupt all end in Settle, which counts
 * an index once and fires the completion callbacks. A run is dropped by Forget when all its
 * indices are settled and its coroutine has ended, in whichever order that happens. The setters
 * store values and return the record for chaining, so they belong before Play.
 */
#include "game/Modules/Art/CurvedCollect/CurvedCollectData.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/Tween.h"
#include "game/Modules/Art/CurvedCollect/CurvedCollectExtensions.h"
#include "game/Modules/Art/CurvedCollect/CurvedCollectObjectData.h"
#include "game/Modules/Art/CurvedCollect/CurvedCollectRunnerHelper.h"
#include "game/Modules/Art/CurvedCollect/CurvedCollectSequence.h"

namespace quorlin {

// One Play: which objects have settled, and the tweens still to stop when
// the run is cut short.
struct CurvedCollectData::Run {
    // Fixed at Play from _count and never below 0, so a setting changed later does not resize the
    // vectors indexed by it.
    int count = 0;
    // One flag per index, set also for objects that were never created; settledCount is the number
    // of true flags.
    std::vector<bool> settled;
    int settledCount = 0;
    bool sequenceCompleted = false;
    // Set once no further object will be created. A run whose objects have all settled can still
    // be waiting in its last cooldown.
    bool routineEnded = false;
    std::vector<engine::Tracked<engine::GameObject>> objects;
    // Entries are not removed while the run lives, because the end of a burst uses a raw pointer
    // to its flight.
    std::vector<std::unique_ptr<CurvedCollectSequence>> flights;
    std::vector<engine::Tween> tweens;  // bursts and the move-start calls

    bool Done() const { return settledCount >= count; }
};

namespace {
// Reference height of the layout in which velocities are given.
constexpr float kVelocityReferenceHeight = 2688;

// W = the sum of the weights; r is drawn in [0, W] and the weights are taken
// off it in list order; the first entry that brings r to 0 or below wins.
const PrefabReference* PickWeighted(const std::vector<CurvedCollectSpawnPrefab>& prefabs) {
    // Weights 1 and 3 give a total of 4: a draw of 2.5 leaves 1.5 after the first entry and -1.5
    // after the second, so the second wins. A draw of exactly 0 takes the first entry, even one of
    // weight 0.
    float total = 0;
    for (const auto& p : prefabs) total += static_cast<float>(p.Weight);
    float r = engine::Random::Range(0.0f, total);
    for (const auto& p : prefabs) {
        r -= static_cast<float>(p.Weight);
        if (r <= 0) return &p.Prefab;
    }
    // Reached for an empty list, or if rounding in the subtractions leaves r just above 0. Spawn
    // then fails and the run releases its remaining objects.
    engine::Log::Error("Curved Collect found no template in its weighted list");
    return nullptr;
}

template <class F>
void RunAll(const std::vector<F>& list) {
    const auto copy = list;  // a callback may add to the list it runs from
    for (const auto& f : copy)
        if (f) f();
}

template <class F>
void RunAll(const std::vector<F>& list, engine::GameObject* object) {
    const auto copy = list;
    for (const auto& f : copy)
        if (f) f(object);
}
}  // namespace

// The default curves are neutral: movement goes from 0 to 1, and the constant 1 leaves scales as
// they are. A replacement needs at least one key, since Spawn and MakeObjectData read first and
// last values and a curve without keys counts as 0.
CurvedCollectData::CurvedCollectData(engine::RectTransform* startObj, engine::RectTransform* targetObj, float inTime)
    : _startObj(startObj),
      _targetObj(targetObj),
      _inTime(inTime),
      _movementCurve(engine::AnimationCurve::Linear(0, 0, 1, 1)),
      _speedCurve(engine::AnimationCurve::Constant(0, 1, 1)),
      _sizeCurve(engine::AnimationCurve::Constant(0, 1, 1)),
      _spawnMovementCurve(engine::AnimationCurve::Linear(0, 0, 1, 1)),
      _spawnSpeedCurve(engine::AnimationCurve::Constant(0, 1, 1)),
      _spawnSizeCurve(engine::AnimationCurve::Constant(0, 1, 1)) {}

CurvedCollectData::~CurvedCollectData() = default;

void CurvedCollectData::Play() {
    auto self = shared_from_this();
    _played = true;
    auto run = std::make_shared<Run>();
    run->count = std::max(_count, 0);
    run->settled.assign(static_cast<size_t>(run->count), false);
    run->objects.resize(static_cast<size_t>(run->count));
    // Listed before the coroutine starts, so callbacks fired by an early Spawn already find the
    // run through Kill and IsRunning.
    _runs.push_back(run);
    _routine = CurvedCollectRunnerHelper::RunRoutine(PlayRoutine(self, run), self);
    // The run may already be over here, for instance with a count of 0. Forget can be repeated:
    // the second call finds nothing to erase.
    if (run->Done() && run->routineEnded) Forget(run);
}

// Both pointers are taken by value so that the coroutine frame keeps record and run alive across
// each wait. The wait also follows the last object: 3 objects with a cooldown of 0.1 set
// routineEnded about 0.3 seconds after the start.
engine::Routine CurvedCollectData::PlayRoutine(std::shared_ptr<CurvedCollectData> self, std::shared_ptr<Run> run) {
    const float cooldown = _cooldown;
    for (int i = 0; i < run->count; ++i) {
        if (!Spawn(run, i)) {
            // Index i was not launched either, so the release begins with it. Objects already
            // flying go on and settle when they arrive.
            SettleRest(run, i, false);
            break;
        }
        co_await engine::WaitForSeconds(cooldown);
    }
    run->routineEnded = true;
    // If objects are still flying, the last OnFlightEnd forgets the run instead.
    if (run->Done()) self->Forget(run);
}

void CurvedCollectData::Kill() {
    // Keeps the record alive to the end of the call, as callbacks and Forget may let go of other
    // owners.
    auto self = shared_from_this();
    // The flag is raised before the callbacks run, so a further Kill, even from inside one of
    // them, does not release the same amount again.
    if (!_played && !_killedBeforePlay) {
        // Nothing was played: release what the caller expects to arrive.
        _killedBeforePlay = true;
        // Copied because the handler added by SetOnSingleComplete lowers _remainingCount inside
        // the loop: with 3 left, a live bound would stop after 2 rounds.
        const int remaining = _remainingCount;
        for (int i = 0; i < remaining; ++i) RunAll(_onSingleComplete);
        RunAll(_onSequenceComplete);
    }
    // This covers indices not created yet as well. The list is copied because callbacks can lead
    // to Forget, which changes _runs.
    for (const auto& run : std::vector<std::shared_ptr<Run>>(_runs)) SettleRest(run, 0, false);
    CurvedCollectRunnerHelper::KillRoutine(_routine, self);
    _routine = {};
    for (const auto& run : std::vector<std::shared_ptr<Run>>(_runs)) {
        // The stopped coroutine can no longer set this itself.
        run->routineEnded = true;
        Forget(run);
    }
}

// Judges by settling, not by motion: after Kill it can be false while objects are still flying.
bool CurvedCollectData::IsRunning() const {
    return std::any_of(_runs.begin(), _runs.end(), [](const auto& r) { return !r->Done(); });
}

// Both ends are checked again for each object, since either may be destroyed during a cooldown. A
// false result makes PlayRoutine release this index and all later ones.
bool CurvedCollectData::Spawn(const std::shared_ptr<Run>& run, int index) {
    if (!_startObj) {
        engine::Log::Error("Start object is inactive, Curved Collect is cancelled");
        return false;
    }
    if (!_targetObj) {
        engine::Log::Error("Target object is missing, Curved Collect is cancelled");
        return false;
    }
    engine::GameObject* object = CreateObject();
    if (!object) return false;
    if (!object->GetRectTransform()) {
        engine::Log::Error("A Curved Collect object needs a RectTransform: " + object->GetName());
        engine::GameObject::Destroy(object);
        return false;
    }
    run->objects[static_cast<size_t>(index)] = object;

    // Must precede the moving and scaling below, as it reads the object's own scale and, in a self
    // move, _startObj is this very object. With scale 2 and a size curve from 0.5 to 1 the burst
    // grows from 1 to 2; read after the scaling, it would end at 1.
    CurvedCollectObjectData data = MakeObjectData(object, index);

    // Preparing the object: at the start, moved along both axes by the
    // curve's first value (a randomised start shows at once).
    object->SetActive(true);
    engine::Transform* t = object->GetTransform();
    const engine::Vector3 start = _startObj->GetPosition();
    const engine::Vector3 target = _targetObj->GetPosition();
    t->SetPosition(start);
    // With start x 100, target x 500 and a first value of 0.1 the object appears at x 140; z stays
    // that of the start.
    const float v = CurvedCollectExtensions::GetValueOfCurveIndex(data.MovementCurve, 0);
    engine::Vector3 placed = t->GetPosition();
    placed.x = start.x + (target.x - start.x) * v;
    placed.y = start.y + (target.y - start.y) * v;
    t->SetPosition(placed);
    if (_spawnAnimationEnabled)
        t->SetLocalScale(t->GetLocalScale() * CurvedCollectExtensions::GetValueOfCurveIndex(_spawnSizeCurve, 0));
    else
        data.TargetSpawnScale = t->GetLocalScale();
    CurvedCollectExtensions::UpdateCanvases(t);

    // First callbacks; the move-start ones count from the creation, burst or not.
    engine::Tracked<engine::GameObject> tracked(object);
    RunAll(_onSingleCreate, object);
    auto self = shared_from_this();
    // The closure owns the record but only tracks the object, which may be destroyed before the
    // delay is over. Kill leaves these calls pending; Interrupt stops them through run->tweens.
    run->tweens.push_back(engine::Tweens::DelayedCall(
        data.RandomizedSpawnDelay,
        [self, tracked] {
            if (auto* o = tracked.Get()) RunAll(self->_onSingleMoveStart, o);
        },
        true));
    // Uses the delay already drawn, not a new one, so both calls for the first object fall due
    // together.
    if (index == 0)
        run->tweens.push_back(engine::Tweens::DelayedCall(
            data.RandomizedSpawnDelay,
            [self, tracked] {
                if (auto* o = tracked.Get()) RunAll(self->_onFirstMoveStart, o);
            },
            true));

    StartFlight(run, index, data);
    return true;
}

// A self move takes precedence over the templates and puts the start object itself under the
// runner; it is not returned to its old parent here.
engine::GameObject* CurvedCollectData::CreateObject() {
    engine::GameObject* runnerObj = CurvedCollectRunnerHelper::RunnerObj();
    if (_moveSelf) {
        engine::GameObject* self = _startObj->GetGameObject();
        self->GetTransform()->SetParent(runnerObj->GetTransform(), true);
        return self;
    }
    if (SpawnMultiplePrefabs) {
        // Points into _spawnPrefabs, so it is used at once and not kept.
        const PrefabReference* picked = PickWeighted(_spawnPrefabs);
        return picked ? picked->Instantiate(runnerObj->GetTransform()) : nullptr;
    }
    return _spawnPrefab.Instantiate(runnerObj->GetTransform());
}

CurvedCollectObjectData CurvedCollectData::MakeObjectData(engine::GameObject* object, int index) const {
    CurvedCollectObjectData d;
    d.SpawnedObject = object;
    d.Index = index;
    // The random values are drawn in this order.
    d.MovementCurve =
        (_startRandom != 0 || _movementRandom != 0)
            ? CurvedCollectExtensions::CreateRandomisedAnimationCurve(_movementCurve, _startRandom, _movementRandom)
            : _movementCurve;
    // The scale at the end of the burst; Spawn replaces it when there is no burst.
    d.TargetSpawnScale =
        object->GetTransform()->GetLocalScale() * CurvedCollectExtensions::GetLastValueOfCurve(_spawnSizeCurve);
    // A delay of 0.2 with a randomness of 0.3 gives a value from 0.2 to 0.5.
    d.RandomizedSpawnDelay = engine::Random::Range(_spawnDelay, _spawnDelay + _spawnDelayRandomness);
    d.CollectStartPosition = _startObj->GetPosition();
    // Picks the burst's end point in a ring around the start: radius 50 at 90 degrees lies 50
    // straight above it. The radius is drawn evenly, so points are denser near the inner edge.
    const float r = engine::Random::Range(_innerRadius, _outerRadius);
    const float a = engine::Random::Range(_minimumAngle, _maximumAngle) * std::numbers::pi_v<float> / 180.0f;
    d.SpawnTargetPosition = d.CollectStartPosition + engine::Vector3{std::cos(a), std::sin(a), 0} * r;
    d.SpawnAnimationDuration = engine::Random::Range(_minimumDuration, _maximumDuration);
    d.MovementDuration = FlightDuration();
    return d;
}

float CurvedCollectData::FlightDuration() const {
    if (constantTime) return _inTime;
    engine::Vector3 s = _startObj->GetPosition();
    engine::Vector3 t = _targetObj->GetPosition();
    // Distance is measured on the screen; without a main camera the world positions are used
    // unchanged.
    if (engine::Camera* camera = engine::Camera::Main()) {
        s = camera->WorldToScreenPoint(s);
        t = camera->WorldToScreenPoint(t);
    }
    // Only the vertical difference is rescaled to the reference height.
    const float h = static_cast<float>(std::max(engine::Screen::Height(), 1));
    // On a screen 1344 high a vertical gap of 300 counts as 600; with 800 across and no depth the
    // distance is 1000, so a velocity of 500 gives 2 seconds before the limits apply.
    const float dx = t.x - s.x, dy = (t.y - s.y) * kVelocityReferenceHeight / h, dz = t.z - s.z;
    const float distance = std::sqrt(dx * dx + dy * dy + dz * dz);
    float d;
    if (_velocity > 0) {
        d = distance / _velocity;
    } else {
        engine::Log::Warning("Curved Collect velocity is not above 0; the flight takes its maximum time");
        d = _maximumTime;
    }
    // Both limits start at 0, so flights timed by velocity need a maximum above 0; otherwise a
    // positive duration is cut to 0.
    if (d < _minimumTime) return _minimumTime;
    if (d > _maximumTime) return _maximumTime;
    return d;
}

void CurvedCollectData::StartFlight(const std::shared_ptr<Run>& run, int index, const CurvedCollectObjectData& data) {
    engine::GameObject* object = data.SpawnedObject;
    CurvedCollectSequenceParameters p;
    p.movingObject = object->GetRectTransform();
    // After a burst the flight sets out from where the burst ended.
    p.startPosition = _spawnAnimationEnabled ? data.SpawnTargetPosition : data.CollectStartPosition;
    // Position and size are copied now, so the parameters do not follow a target that moves later.
    p.targetObjPos = _targetObj->GetPosition();
    p.targetObjSizeDelta = _targetObj->GetSizeDelta();
    p.curve = data.MovementCurve;
    p.speedCurve = _speedCurve;
    p.sizeCurve = _sizeCurve;
    p.sizeCurveType = _sizeCurveType;
    p.sizeSequenceEnabled = _sizeSequenceEnabled;
    p.inTime = data.MovementDuration;
    p.delay = data.RandomizedSpawnDelay;
    // The flight holds its run: an arrival after Kill still ends the flight
    // (and destroys the object), it only runs no callback a second time.
    auto self = shared_from_this();
    p.onComplete = [self, run, index] { self->OnFlightEnd(run, index); };
    auto flight = std::make_unique<CurvedCollectSequence>(p);
    // Remains valid when run->flights grows, because only the owning pointers are moved.
    CurvedCollectSequence* raw = flight.get();
    run->flights.push_back(std::move(flight));

    if (!_spawnAnimationEnabled) {
        raw->Play();
        return;
    }
    engine::Tracked<engine::Transform> t(object->GetTransform());
    // Shared by the two closures of a tween: one stores the starting value, the other interpolates
    // from it. From 0 to 100, q = 0.25 gives 25.
    auto moveFrom = std::make_shared<engine::Vector3>();
    auto scaleFrom = std::make_shared<engine::Vector3>();
    const engine::Vector3 moveTo = data.SpawnTargetPosition, scaleTo = data.TargetSpawnScale;
    // Both tweens are inserted at 0, so moving and scaling run side by side, each with its own
    // ease.
    engine::Sequence burst = engine::Tweens::NewSequence();
    burst.Insert(0, engine::Tweens::Custom(
                        data.SpawnAnimationDuration,
                        [t, moveFrom, moveTo](float q) {
                            if (auto* x = t.Get()) x->SetPosition(*moveFrom + (moveTo - *moveFrom) * q);
                        },
                        [t, moveFrom] {
                            if (auto* x = t.Get()) *moveFrom = x->GetPosition();
                        })
                        .SetEase(_spawnSpeedCurve));
    burst.Insert(0, engine::Tweens::Custom(
                        data.SpawnAnimationDuration,
                        [t, scaleFrom, scaleTo](float q) {
                            if (auto* x = t.Get()) x->SetLocalScale(*scaleFrom + (scaleTo - *scaleFrom) * q);
                        },
                        [t, scaleFrom] {
                            if (auto* x = t.Get()) *scaleFrom = x->GetLocalScale();
                        })
                        .SetEase(_spawnSizeCurve));
    // Capturing run keeps the flight behind raw alive until the burst is over.
    burst.OnComplete([run, raw] { raw->Play(); });
    run->tweens.push_back(burst);
}

void CurvedCollectData::OnFlightEnd(const std::shared_ptr<Run>& run, int index) {
    auto self = shared_from_this();
    // Destruction is requested before settling, so single-complete callbacks must not rely on the
    // object.
    if (_destroyOnComplete)
        if (engine::GameObject* o = run->objects[static_cast<size_t>(index)].Get()) engine::GameObject::Destroy(o);
    Settle(run, index);
    if (run->Done() && run->routineEnded) Forget(run);
}

void CurvedCollectData::Settle(const std::shared_ptr<Run>& run, int index) {
    if (index < 0 || index >= run->count || run->settled[static_cast<size_t>(index)]) return;
    // Marked before the callbacks: one that calls Kill re-enters Settle, finds this index done and
    // releases just the others.
    run->settled[static_cast<size_t>(index)] = true;
    ++run->settledCount;
    RunAll(_onSingleComplete);
    // Tied to the object with the last index, not to the last one to arrive.
    if (index == run->count - 1 && !run->sequenceCompleted) {
        // With 3 objects arriving in the order 2, 0, 1, these callbacks run at the first arrival.
        run->sequenceCompleted = true;
        RunAll(_onSequenceComplete);
    }
}

// Going upwards leaves the last index to the end, so the sequence callbacks follow the single ones
// released here. Settle passes over indices already done.
void CurvedCollectData::SettleRest(const std::shared_ptr<Run>& run, int fromIndex, bool stopFlights) {
    if (stopFlights) {
        for (auto& flight : run->flights) flight->Kill();
        for (auto& tween : run->tweens) tween.Kill();
    }
    for (int i = std::max(fromIndex, 0); i < run->count; ++i) Settle(run, i);
}

// Unlike Kill, this also stops flights and tweens, so no later arrival destroys the objects.
void CurvedCollectData::Interrupt() {
    auto self = shared_from_this();
    const auto runs = _runs;
    for (const auto& run : runs) {
        run->routineEnded = true;
        SettleRest(run, 0, true);
    }
    CurvedCollectRunnerHelper::KillRoutine(_routine, self);
    _routine = {};
    _runs.clear();
}

void CurvedCollectData::Forget(const std::shared_ptr<Run>& run) {
    // Untrack may let go of the last owner, so the record is held until the call returns.
    auto self = shared_from_this();
    std::erase(_runs, run);
    if (_runs.empty()) CurvedCollectRunnerHelper::Untrack(this);
}

CurvedCollectData& CurvedCollectData::SetMultipleMove(PrefabReference prefab, float cooldown, int count) {
    _spawnPrefab = std::move(prefab);
    _cooldown = cooldown;
    _count = count;
    _remainingCount = count;
    _moveSelf = false;
    return *this;
}

CurvedCollectData& CurvedCollectData::SetMultipleMove(std::vector<CurvedCollectSpawnPrefab> prefabs, float cooldown,
                                                      int count) {
    _spawnPrefabs = std::move(prefabs);
    SpawnMultiplePrefabs = true;
    _cooldown = cooldown;
    _count = count;
    _remainingCount = count;
    _moveSelf = false;
    return *this;
}

CurvedCollectData& CurvedCollectData::SetSelfMove() {
    _moveSelf = true;
    return *this;
}

// Also switches the size sequence on; it is off until this is called.
CurvedCollectData& CurvedCollectData::SetSizeCurve(engine::AnimationCurve curve, SizeCurveType type) {
    _sizeCurve = std::move(curve);
    _sizeCurveType = type;
    _sizeSequenceEnabled = true;
    return *this;
}

CurvedCollectData& CurvedCollectData::SetSpeedCurve(engine::AnimationCurve curve) {
    _speedCurve = std::move(curve);
    return *this;
}

CurvedCollectData& CurvedCollectData::SetMovementCurve(engine::AnimationCurve curve) {
    _movementCurve = std::move(curve);
    return *this;
}

CurvedCollectData& CurvedCollectData::SetStartRandom(float value) {
    _startRandom = value;
    return *this;
}

CurvedCollectData& CurvedCollectData::SetMovementRandom(float value) {
    _movementRandom = value;
    return *this;
}

CurvedCollectData& CurvedCollectData::SetSpawnDelay(float delay, float randomness) {
    _spawnDelay = delay;
    _spawnDelayRandomness = randomness;
    return *this;
}

// In a self move this destroys the start object itself. Objects released early by Kill are still
// destroyed on arrival.
CurvedCollectData& CurvedCollectData::SetDestroyOnComplete(bool value) {
    _destroyOnComplete = value;
    return *this;
}

// Callbacks are added, not replaced, and run in the order they were added.
CurvedCollectData& CurvedCollectData::SetOnSequenceComplete(Callback callback) {
    if (callback) _onSequenceComplete.push_back(std::move(callback));
    return *this;
}

CurvedCollectData& CurvedCollectData::SetOnSingleComplete(Callback callback) {
    if (callback) _onSingleComplete.push_back(std::move(callback));
    // The handler lives in this record's own list, so `this` outlives every call of it.
    _onSingleComplete.push_back([this] { --_remainingCount; });
    return *this;
}

CurvedCollectData& CurvedCollectData::SetOnSingleCreate(ObjectCallback callback) {
    if (callback) _onSingleCreate.push_back(std::move(callback));
    return *this;
}

CurvedCollectData& CurvedCollectData::SetOnSingleMoveStart(ObjectCallback callback) {
    if (callback) _onSingleMoveStart.push_back(std::move(callback));
    return *this;
}

CurvedCollectData& CurvedCollectData::SetOnFirstMoveStart(ObjectCallback callback) {
    if (callback) _onFirstMoveStart.push_back(std::move(callback));
    return *this;
}

CurvedCollectData& CurvedCollectData::SetSpawnSpawnAnimation(bool enabled) {
    _spawnAnimationEnabled = enabled;
    return *this;
}

// Radii and durations are ranges drawn per object, and they matter only while the spawn animation
// is enabled.
CurvedCollectData& CurvedCollectData::SetSpawnAnimationDurations(float innerRadius, float outerRadius,
                                                                 float minimumDuration, float maximumDuration) {
    _innerRadius = innerRadius;
    _outerRadius = outerRadius;
    _minimumDuration = minimumDuration;
    _maximumDuration = maximumDuration;
    return *this;
}

// Degrees, counted from the positive x axis towards positive y: 90 to 180 sends objects up and to
// the left.
CurvedCollectData& CurvedCollectData::SetSpawnAnimationAngle(float minimumAngle, float maximumAngle) {
    _minimumAngle = minimumAngle;
    _maximumAngle = maximumAngle;
    return *this;
}

CurvedCollectData& CurvedCollectData::SetSpawnSpeedCurve(engine::AnimationCurve curve) {
    _spawnSpeedCurve = std::move(curve);
    return *this;
}

// Serves three purposes: the first value scales the object at creation, the last gives its scale
// after the burst, and the whole curve eases the change between them.
CurvedCollectData& CurvedCollectData::SetSpawnSizeCurve(engine::AnimationCurve curve) {
    _spawnSizeCurve = std::move(curve);
    return *this;
}

CurvedCollectData& CurvedCollectData::SetSpawnMovementCurve(engine::AnimationCurve curve) {
    _spawnMovementCurve = std::move(curve);
    return *this;
}

// With isConstantTime set, the other three values are ignored and _inTime is the duration.
CurvedCollectData& CurvedCollectData::SetVelocity(bool isConstantTime, float velocity, float minimumTime,
                                                  float maximumTime) {
    constantTime = isConstantTime;
    _velocity = velocity;
    _minimumTime = minimumTime;
    _maximumTime = maximumTime;
    return *this;
}

}  // namespace quorlin
