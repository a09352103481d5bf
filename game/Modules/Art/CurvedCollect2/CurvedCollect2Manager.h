#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "game/Modules/Art/CurvedCollect2/CurvedCollect2Bucket.h"
#include "game/Modules/Art/CurvedCollect2/CurvedCollect2OutBucket.h"

namespace quorlin {

// The second fly-to-target animation: a prepared interface object (or copies
// of it) flies from a start point to a target point in up to three phases,
// each firing the object's actions, a sound and a particle effect. Objects fly
// under the runner canvas of the first kind (CurvedCollectRunnerHelper).
//
// Every Play ends exactly once: its OnSequenceComplete runs when the last
// object ended, or, when the flight cannot be made (no object to fly, no
// start or target, no copies), in the next frame with a logged error; or the
// scene unloads first, and then its OnForceDestroy runs once. Either way it
// leaves ActiveCollections, so no caller waits for ever.
class CurvedCollect2Manager {
public:
    // Start-up hook before the first scene: follows the scene unloads.
    static void Init();

    // Starts the animation and hands its result object back through `outBucket`.
    static void Play(const CurvedCollect2Bucket& bucket, std::shared_ptr<CurvedCollect2OutBucket>& outBucket);

    // Plays `bucket` to `goingTo`: `onHit` at every arrival, `onComplete`
    // exactly once, when the flight ended, could not start, or went with its
    // scene.
    static void PlayTo(const CurvedCollect2Bucket& bucket, engine::Transform* goingTo, std::function<void()> onHit,
                       std::function<void()> onComplete);

    // The results of the animations under way, in start order.
    static const std::vector<std::shared_ptr<CurvedCollect2OutBucket>>& ActiveCollections();
};

}  // namespace quorlin
