/*
 * Turns a set of collect parameters and callbacks into a CurvedCollectData object. Build creates
 * it through NewCollect, chooses between moving the object itself and spawning instances, and then
 * copies over the curves, callbacks, spawn animation and timing.
 */
#include "game/Modules/Art/CurvedCollect/CurvedCollect.h"

#include "game/Modules/Art/CurvedCollect/CurvedCollectParameters.h"

namespace quorlin {

std::shared_ptr<CurvedCollectData> CurvedCollect::NewCollect(engine::RectTransform* startObj,
                                                             engine::RectTransform* targetObj, float time) {
    return std::make_shared<CurvedCollectData>(startObj, targetObj, time);
}

// The callbacks are taken by value and moved into the data, so they are empty here afterwards. The
// parameters are only read, and each call makes a new data object.
std::shared_ptr<CurvedCollectData> CurvedCollect::Build(const CurvedCollectParameters& p,
                                                        CurvedCollectData::Callback onSingleComplete,
                                                        CurvedCollectData::Callback onSequenceComplete,
                                                        CurvedCollectData::ObjectCallback onSingleCreate,
                                                        CurvedCollectData::ObjectCallback onSingleMoveStart,
                                                        CurvedCollectData::ObjectCallback onFirstMoveStart) {
    auto data = NewCollect(p.StartingFrom.Get(), p.GoingTo.Get(), p.MovementDuration);
    // Without spawning, the object itself moves, so cooldown, count and prefabs are not copied and
    // keep the values the data was created with.
    if (!p.SpawnInstance) {
        data->_moveSelf = true;
    } else {
        data->_moveSelf = false;
        data->_cooldown = p._cooldown;
        data->_count = p._count;
        // The remaining count starts at the full count, so the two must be set from the same
        // value.
        data->SetRemainingCount(p._count);
        // Only one prefab source is filled: the list together with its flag, or the single prefab.
        if (p.SpawnMultiplePrefabs) {
            data->_spawnPrefabs = p._spawnPrefabs;
            data->SpawnMultiplePrefabs = true;
        } else {
            data->_spawnPrefab = p._spawnPrefab;
        }
    }
    // A disabled size or speed curve is not passed on at all, so the data keeps its own setting
    // for it.
    if (p.SizeCurveEnabled) data->SetSizeCurve(p._sizeCurve, p._sizeCurveType);
    if (p.SpeedCurveEnabled) data->SetSpeedCurve(p._speedCurve);
    data->SetMovementCurve(p._movementCurve)
        .SetStartRandom(p._startRandom)
        .SetMovementRandom(p._movementRandom)
        .SetSpawnDelay(p._spawnDelay, p._spawnDelayRandomness)
        .SetDestroyOnComplete(p._destroyOnComplete)
        .SetOnSequenceComplete(std::move(onSequenceComplete))
        .SetOnSingleComplete(std::move(onSingleComplete))
        .SetOnSingleCreate(std::move(onSingleCreate))
        .SetOnSingleMoveStart(std::move(onSingleMoveStart))
        .SetOnFirstMoveStart(std::move(onFirstMoveStart))
        .SetSpawnSpawnAnimation(p.IsSpawnAnimationEnabled)
        .SetSpawnAnimationDurations(p.innerRadius, p.outerRadius, p.minimumSpawnDuration, p.maximumSpawnDuration)
        .SetSpawnAnimationAngle(p.minimumAngle, p.maximumAngle)
        .SetSpawnSpeedCurve(p._spawnSpeedCurve)
        .SetSpawnSizeCurve(p._spawnSizeCurve);
    // Velocity, constantTime and the two duration limits are copied in both modes, beside the
    // MovementDuration already given to NewCollect.
    data->_velocity = p.MovementVelocity;
    data->constantTime = p.ConstantTime;
    data->_minimumTime = p.MinimumDuration;
    data->_maximumTime = p.MaximumDuration;
    return data;
}

}  // namespace quorlin
