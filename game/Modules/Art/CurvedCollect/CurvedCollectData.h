#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/AnimationCurve.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "game/Modules/Art/CurvedCollect/CurvedCollectSpawnPrefab.h"
#include "game/Modules/Art/CurvedCollect/PrefabReference.h"
#include "game/Modules/Art/CurvedCollect/SizeCurveType.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace quorlin {

struct CurvedCollectObjectData;

// One fly-to-target animation: the start object itself, or `_count` copies
// of a template one after the other, fly from `_startObj` to `_targetObj`
// along curved, randomised paths on the shared runner canvas.
//
// Made by CurvedCollect::NewCollect or CurvedCollect::Build and shared: the
// running animation keeps the record alive until its last callback ran, so
// the caller may drop its pointer after Play.
//
// Every object settles exactly once: it arrives, or it is released by Kill,
// by a lost start or target object, or by the scene unload that ends the
// runner. Settling runs the single-complete callbacks; settling the object
// with the last index runs the sequence-complete callbacks (once per run).
// So a caller that releases a held-back amount per arrival releases it once
// per object whatever interrupts the flight, and no flow waits for ever.
class CurvedCollectData : public std::enable_shared_from_this<CurvedCollectData> {
public:
    using Callback = std::function<void()>;
    using ObjectCallback = std::function<void(engine::GameObject*)>;

    CurvedCollectData(engine::RectTransform* startObj, engine::RectTransform* targetObj, float inTime);
    ~CurvedCollectData();
    CurvedCollectData(const CurvedCollectData&) = delete;
    CurvedCollectData& operator=(const CurvedCollectData&) = delete;

    // Settings, in the order of the record.
    engine::Tracked<engine::RectTransform> _startObj;
    engine::Tracked<engine::RectTransform> _targetObj;
    bool constantTime = true;
    float _inTime = 0;
    float _velocity = 0;
    float _maximumTime = 0;
    float _minimumTime = 0;
    PrefabReference _spawnPrefab;
    std::vector<CurvedCollectSpawnPrefab> _spawnPrefabs;
    bool SpawnMultiplePrefabs = false;
    float _cooldown = 0;
    int _count = 1;
    bool _moveSelf = true;
    std::vector<Callback> _onSequenceComplete;
    std::vector<Callback> _onSingleComplete;
    std::vector<ObjectCallback> _onSingleCreate;
    std::vector<ObjectCallback> _onSingleMoveStart;
    std::vector<ObjectCallback> _onFirstMoveStart;
    engine::AnimationCurve _movementCurve;
    engine::AnimationCurve _speedCurve;
    engine::AnimationCurve _sizeCurve;
    engine::AnimationCurve _spawnMovementCurve;  // kept for templates; the flight does not read it
    engine::AnimationCurve _spawnSpeedCurve;
    engine::AnimationCurve _spawnSizeCurve;
    SizeCurveType _sizeCurveType = SizeCurveType::StaticStart;
    float _startRandom = 0;
    float _movementRandom = 0;
    float _spawnDelay = 0;
    float _spawnDelayRandomness = 0;
    bool _destroyOnComplete = false;
    bool _sizeSequenceEnabled = false;
    float _innerRadius = 0;
    float _outerRadius = 0;
    float _minimumDuration = 0;
    float _maximumDuration = 0;
    float _minimumAngle = 0;
    float _maximumAngle = 360;
    bool _spawnAnimationEnabled = false;

    // Starts the animation on the runner.
    void Play();
    // Ends the animation now: every object that has not settled is released
    // (its single-complete callbacks run), then the sequence-complete
    // callbacks run unless they already did; no further object is created.
    // Objects already flying finish their flight silently.
    void Kill();

    // Objects still to arrive as counted by the single-complete setters.
    int RemainingCount() const { return _remainingCount; }
    void SetRemainingCount(int count) { _remainingCount = count; }
    engine::RoutineHandle GetRoutineHandle() const { return _routine; }
    // Whether a played run has objects that have not settled yet.
    bool IsRunning() const;

    CurvedCollectData& SetMultipleMove(PrefabReference prefab, float cooldown, int count);
    CurvedCollectData& SetMultipleMove(std::vector<CurvedCollectSpawnPrefab> prefabs, float cooldown, int count);
    CurvedCollectData& SetSelfMove();
    CurvedCollectData& SetSizeCurve(engine::AnimationCurve curve, SizeCurveType type);
    CurvedCollectData& SetSpeedCurve(engine::AnimationCurve curve);
    CurvedCollectData& SetMovementCurve(engine::AnimationCurve curve);
    CurvedCollectData& SetStartRandom(float value);
    CurvedCollectData& SetMovementRandom(float value);
    CurvedCollectData& SetSpawnDelay(float delay, float randomness);
    CurvedCollectData& SetDestroyOnComplete(bool value);
    CurvedCollectData& SetOnSequenceComplete(Callback callback);
    // Also adds a handler that lowers the remaining count by one per arrival.
    CurvedCollectData& SetOnSingleComplete(Callback callback);
    CurvedCollectData& SetOnSingleCreate(ObjectCallback callback);
    CurvedCollectData& SetOnSingleMoveStart(ObjectCallback callback);
    CurvedCollectData& SetOnFirstMoveStart(ObjectCallback callback);
    CurvedCollectData& SetSpawnSpawnAnimation(bool enabled);
    CurvedCollectData& SetSpawnAnimationDurations(float innerRadius, float outerRadius, float minimumDuration,
                                                  float maximumDuration);
    CurvedCollectData& SetSpawnAnimationAngle(float minimumAngle, float maximumAngle);
    CurvedCollectData& SetSpawnSpeedCurve(engine::AnimationCurve curve);
    CurvedCollectData& SetSpawnSizeCurve(engine::AnimationCurve curve);
    CurvedCollectData& SetSpawnMovementCurve(engine::AnimationCurve curve);
    CurvedCollectData& SetVelocity(bool isConstantTime, float velocity, float minimumTime, float maximumTime);

private:
    friend class CurvedCollectRunnerHelper;
    struct Run;

    engine::Routine PlayRoutine(std::shared_ptr<CurvedCollectData> self, std::shared_ptr<Run> run);
    // Creates object `index` of the run; false when the run cannot go on.
    bool Spawn(const std::shared_ptr<Run>& run, int index);
    engine::GameObject* CreateObject();
    CurvedCollectObjectData MakeObjectData(engine::GameObject* object, int index) const;
    float FlightDuration() const;
    void StartFlight(const std::shared_ptr<Run>& run, int index, const CurvedCollectObjectData& data);
    // The object's flight has ended.
    void OnFlightEnd(const std::shared_ptr<Run>& run, int index);
    void Settle(const std::shared_ptr<Run>& run, int index);
    // Releases every object of the run from `fromIndex` on that has not settled.
    void SettleRest(const std::shared_ptr<Run>& run, int fromIndex, bool stopFlights);
    // Ends every run now (the runner is going away).
    void Interrupt();
    void Forget(const std::shared_ptr<Run>& run);

    int _remainingCount = 1;
    engine::RoutineHandle _routine;
    std::vector<std::shared_ptr<Run>> _runs;
    bool _played = false;
    bool _killedBeforePlay = false;
};

}  // namespace quorlin
