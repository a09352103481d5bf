/*
 * Turns a bucket of settings into tween sequences that fly one object, or a series of spawned
 * copies, to a target, and reports progress through a shared result object. Play registers the
 * result, Fly lays the phases out on one sequence per object, and End fires OnSingleComplete,
 * whose first handler counts the object and closes the animation after the last one. An animation
 * counts as running while its result is in ActiveCollections. Spawning, hits and endings check
 * that list when they come due, so emptying it at a scene unload silences them. Init has to run
 * before the first scene for that to work.
 */
#include "game/Modules/Art/CurvedCollect2/CurvedCollect2Manager.h"

#include <algorithm>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "game/Modules/Art/CurvedCollect/CurvedCollectRunnerHelper.h"
#include "game/Modules/Art/CurvedCollect2/CurvedCollect2Extensions.h"
#include "game/Modules/Art/CurvedCollect2/CurvedCollect2Instance.h"
#include "game/Modules/Audio/AudioManager.h"
#include "game/Modules/Utility/SceneHandler/SceneHandler.h"

namespace quorlin {
namespace {
using OutPtr = std::shared_ptr<CurvedCollect2OutBucket>;

// Membership in ActiveCollections means "still running". The list shares ownership of the results,
// so an animation goes on even when its caller drops the result.
struct State {
    std::vector<OutPtr> ActiveCollections;
    engine::Event<SceneType>::Handle unloadSubscription;
};
State& S() { return engine::StaticState<State>::Get(); }

// Matches by address and does nothing when the result is no longer listed. The order of the others
// is kept, which the unload handler needs for its latest-first walk.
void Remove(const CurvedCollect2OutBucket* out) {
    auto& list = S().ActiveCollections;
    list.erase(std::remove_if(list.begin(), list.end(), [out](const OutPtr& p) { return p.get() == out; }), list.end());
}

// Delayed callbacks ask this before acting. They hold a share of the result themselves, so its
// address cannot meanwhile pass to another animation.
bool IsActive(const CurvedCollect2OutBucket* out) {
    const auto& list = S().ActiveCollections;
    return std::any_of(list.begin(), list.end(), [out](const OutPtr& p) { return p.get() == out; });
}

void PlaySound(AudioType type) {
    if (type != AudioType::None) AudioManager::PlayAudio(type, false);
}

// The effect hangs under the runner and only copies the position of `at`, so it outlives the
// object when End destroys that right afterwards. `at` is null when the object was gone before its
// callback ran.
void SpawnParticle(const PrefabReference& particle, engine::Transform* at) {
    if (!particle.IsSet() || !at) return;
    engine::GameObject* runner = CurvedCollectRunnerHelper::RunnerObj();
    if (engine::GameObject* effect = particle.Instantiate(runner->GetTransform())) {
        effect->GetTransform()->SetPosition(at->GetPosition());
        effect->GetTransform()->SetEulerAngles({0, 0, 0});
    }
}

// An empty curve gives 0, so it adds no time to its phase.
float LastKeyTime(const engine::AnimationCurve& curve) { return curve.Length() > 0 ? curve.EndTime() : 0; }
// Callers pass 1 as the fallback, so an empty scale curve multiplies the size by 1 and changes
// nothing.
float LastKeyValue(const engine::AnimationCurve& curve, float fallback) {
    return curve.Length() > 0 ? curve[curve.Length() - 1].value : fallback;
}

// A curve read over a parameter p running from 0 to `end` in `duration`, at
// an even pace: a phase's own time axis (end = its last key's time) or the
// movement's 0..1.
engine::Tween CurveTween(float duration, float end, std::function<void(float)> apply) {
    // With `end` 0.4, the halfway point p = 0.5 reads the curve at 0.2. The linear ease matters:
    // another one would bend the timing drawn into the curve.
    return engine::Tweens::Custom(duration, [apply = std::move(apply), end](float p) { apply(p * end); })
        .SetEase(engine::Ease::Linear);
}

engine::Tween ScaleTween(engine::Transform* t, engine::Vector3 base, const engine::AnimationCurve& curve,
                         float duration, float end) {
    // Looked up again at every step, because the object may be destroyed while the tween still
    // runs.
    engine::Tracked<engine::Transform> target(t);
    return CurveTween(duration, end,
                      [target, base, curve](float p) {
                          // Computed from the fixed base, not from the current scale, so steps do
                          // not pile up: base 2 with a curve value of 0.5 gives 1.
                          if (engine::Transform* tr = target.Get()) tr->SetLocalScale(base * curve.Evaluate(p));
                      })
        .SetTarget(t);
}

// Spins of all phases are relative to the rotation the object had when the
// flight was built, not added up.
engine::Tween SpinTween(engine::Transform* t, engine::Vector3 r0, const engine::AnimationCurve& curve, float duration,
                        float end) {
    // With r0.z = 30 and a curve value of 90 the angle is 120, whatever an earlier phase left
    // behind. For a smooth join, a later phase's curve must begin at the value where the one
    // before it ended.
    engine::Tracked<engine::Transform> target(t);
    return CurveTween(duration, end,
                      [target, r0, curve](float p) {
                          if (engine::Transform* tr = target.Get())
                              tr->SetLocalEulerAngles({r0.x, r0.y, r0.z + curve.Evaluate(p)});
                      })
        .SetTarget(t);
}

// One axis of the world position moving to `to`, eased by `ease`; the start
// is read when the tween starts.
engine::Tween AxisTween(engine::Transform* t, int axis, float to, float duration, const engine::AnimationCurve& ease) {
    engine::Tracked<engine::Transform> target(t);
    // Shared by the two callbacks below: the start callback writes it and the step callback reads
    // it. A plain captured float would give each its own copy.
    auto from = std::make_shared<float>(0);
    // Returns a reference, so the same lambda serves to read an axis and to write it.
    auto component = [axis](engine::Vector3& v) -> float& { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; };
    return engine::Tweens::Custom(
               duration,
               [target, from, to, component](float p) {
                   engine::Transform* tr = target.Get();
                   if (!tr) return;
                   // Three of these tweens run on one transform at the same time. Reading the
                   // position afresh and changing a single component keeps what the other two
                   // wrote.
                   engine::Vector3 position = tr->GetPosition();
                   // From 2 to 10 at p = 0.25 this gives 4.
                   component(position) = *from + (to - *from) * p;
                   tr->SetPosition(position);
               },
               [target, from, component] {
                   if (engine::Transform* tr = target.Get()) {
                       engine::Vector3 position = tr->GetPosition();
                       *from = component(position);
                   }
               })
        .SetEase(ease)
        .SetTarget(t);
}

// Counts an ended object; the last one ends the animation.
void OnSingleEnded(const OutPtr& out, bool spawnInstance, int spawnCount) {
    // Without copies the first ended object finishes the animation, whatever spawnCount says. With
    // a spawnCount of 3, the third one does.
    out->CompletedCounts += 1;
    if (!spawnInstance || out->CompletedCounts == spawnCount) {
        // Leaves the list first: a handler may start a new animation.
        Remove(out.get());
        CurvedCollect2OutBucket::Invoke(out->OnSequenceComplete);
    }
}

// An animation that cannot fly ends in the next frame, once the caller has
// added its handlers.
void EndNextFrame(const OutPtr& out) {
    engine::Tweens::DelayedCall(0, [out] {
        if (!IsActive(out.get())) return;  // the scene went first: it was force-destroyed
        Remove(out.get());
        CurvedCollect2OutBucket::Invoke(out->OnSequenceComplete);
    });
}

// Runs even when the object is already gone: `t` is then null and the particle is left out, but
// the sound and the handlers still come.
void Hit(const CurvedCollect2Bucket& b, const OutPtr& out, engine::Transform* t) {
    PlaySound(b.onHitAudioType);
    SpawnParticle(b.particleOnHit, t);
    CurvedCollect2OutBucket::Invoke(out->OnTargetHit);
}

// The order matters: the particle needs the object's position before the object is destroyed, and
// the handlers run last because the counting one may close the whole animation. A null `t` still
// gets counted. Without copies, autoDestroyOnComplete destroys the movement object itself.
void End(const CurvedCollect2Bucket& b, const OutPtr& out, engine::Transform* t) {
    SpawnParticle(b.particleOnDestroy, t);
    if (b.autoDestroyOnComplete && t) engine::GameObject::Destroy(t->GetGameObject());
    PlaySound(b.onDestroyAudioType);
    CurvedCollect2OutBucket::Invoke(out->OnSingleComplete);
}

// Flies one object (the movement object itself or one copy).
void Fly(const CurvedCollect2Bucket& b, const OutPtr& out, CurvedCollect2Instance* instance) {
    engine::Transform* t = instance->GetTransform();
    engine::Transform* start = b.startingFrom.Get();
    engine::Transform* target = b.goingTo.Get();
    if (!start || !target) {
        engine::Log::Error("Invalid collect parameters!");
        // The object counts as ended at once, so the animation still ends.
        engine::Tweens::DelayedCall(0, [b, out, tracked = engine::Tracked<engine::Transform>(t)] {
            if (IsActive(out.get())) End(b, out, tracked.Get());
        });
        return;
    }
    engine::GameObject* runner = CurvedCollectRunnerHelper::RunnerObj();
    t->SetParent(runner->GetTransform(), true);
    SpawnParticle(b.particleOnSpawn, t);
    PlaySound(b.onSpawnAudioType);

    // Both end points are read once, when this object's flight is built. A target that moves later
    // is not followed.
    const engine::Vector3 s = start->GetPosition();
    const engine::Vector3 e = target->GetPosition();
    t->SetPosition(s);
    engine::Sequence q = engine::Tweens::NewSequence();
    q.SetTarget(t);
    // Read after the change of parent, so the scale and rotation are those under the runner, where
    // the tweens will write them.
    const engine::Vector3 baseScale = t->GetLocalScale();
    const engine::Vector3 r0 = t->GetLocalEulerAngles();
    engine::Tracked<CurvedCollect2Instance> self(instance);
    // Takes a pointer to one of the instance's action lists, so one lambda serves the start and
    // late-start moments of the three phases. Nothing runs once the instance is gone.
    auto actions = [self](CurvedCollect2Instance::ActionList CurvedCollect2Instance::*list) {
        if (CurvedCollect2Instance* i = self.Get()) CurvedCollect2Instance::Invoke(i->*list);
    };

    if (b.preMovementEnabled) {
        // These run at once, while the flight is being built. The late-start actions wait for
        // preMovementStartDelay.
        actions(&CurvedCollect2Instance::preMovementStartActions);
        q.InsertCallback(b.preMovementStartDelay,
                         [actions] { actions(&CurvedCollect2Instance::preMovementLateStartActions); });
        // The last key's time serves as both duration and end, so the curve plays at its own pace.
        // The post-movement curves work the same way.
        const float spin = LastKeyTime(b.preRotationCurve);
        q.Insert(b.preMovementStartDelay, SpinTween(t, r0, b.preRotationCurve, spin, spin));
        // An empty scale curve gets no tween, which leaves the object at its present scale.
        if (b.preScaleCurve.Length() > 0) {
            const float end = LastKeyTime(b.preScaleCurve);
            q.Insert(b.preMovementStartDelay, ScaleTween(t, baseScale, b.preScaleCurve, end, end));
        }
    }

    // Also fired during the build, ahead of the delays. movementLateStartActions mark the moment
    // the movement really begins.
    actions(&CurvedCollect2Instance::movementStartActions);
    // Start of the movement on the sequence. With delays of 0.1 and 0.2 and pre curves ending at
    // 0.3 and 0.5, it is 0.3 + 0.5 = 0.8. The pre-movement delay counts even when that phase is
    // off.
    float m = b.movementStartDelay + b.preMovementStartDelay;
    if (b.preMovementEnabled) m += std::max(LastKeyTime(b.preScaleCurve), LastKeyTime(b.preRotationCurve));
    // Built per flight, so each copy has its own pair of movement curves.
    const engine::AnimationCurve x =
        CurvedCollect2Extensions::GetModifiedCurve(b.movementCurveX, b.randomnessMultiplier);
    const engine::AnimationCurve y =
        CurvedCollect2Extensions::GetModifiedCurve(b.movementCurveY, b.randomnessMultiplier);
    const AudioType moveSound = b.onMoveAudioType;
    q.InsertCallback(m, [actions, moveSound] {
        actions(&CurvedCollect2Instance::movementLateStartActions);
        PlaySound(moveSound);
    });
    q.Insert(m, AxisTween(t, 0, e.x, b.movementDuration, x));
    // The depth follows the vertical curve.
    q.Insert(m, AxisTween(t, 1, e.y, b.movementDuration, y));
    q.Insert(m, AxisTween(t, 2, e.z, b.movementDuration, y));
    // The movement's scale continues from where the pre-movement left it: a pre curve ending at
    // 1.2 makes the scale curve work on 1.2 times the base size.
    const float preFactor = b.preMovementEnabled ? LastKeyValue(b.preScaleCurve, 1) : 1;
    // The movement's scale and rotation curves are read over 0 to 1 and stretched to their own
    // durations, unlike the pre and post curves, which run in their own key times.
    if (b.scaleCurve.Length() > 0) q.Insert(m, ScaleTween(t, baseScale * preFactor, b.scaleCurve, b.scaleDuration, 1));
    q.Insert(m, SpinTween(t, r0, b.rotationCurve, b.rotationDuration, 1));
    engine::Tracked<engine::Transform> tracked(t);
    // Appended after the tweens so far, so the hit waits for the longest of them: with a movement
    // of 0.6 and a scale of 0.9 it comes 0.9 after the movement began.
    q.AppendCallback([b, out, tracked] {
        if (IsActive(out.get())) Hit(b, out, tracked.Get());
    });

    if (b.postMovementEnabled) {
        // Taken before the post phase is inserted, since those inserts lengthen the sequence. The
        // post phase therefore counts from the moment of the hit.
        const float d = q.Duration(false);
        q.InsertCallback(d, [actions] { actions(&CurvedCollect2Instance::postMovementStartActions); });
        const float late = d + b.postMovementStartDelay;
        q.InsertCallback(late, [actions] { actions(&CurvedCollect2Instance::postMovementLateStartActions); });
        const float spin = LastKeyTime(b.postRotationCurve);
        q.Insert(late, SpinTween(t, r0, b.postRotationCurve, spin, spin));
        if (b.postScaleCurve.Length() > 0) {
            const float end = LastKeyTime(b.postScaleCurve);
            // Carries both earlier factors on: base 1, a pre curve ending at 1.2 and a scale curve
            // ending at 0.5 give 0.6. A post curve starting at 1 then joins without a jump,
            // provided the scale curve's last key lies at 1.
            const engine::Vector3 base = baseScale * preFactor * LastKeyValue(b.scaleCurve, 1);
            q.Insert(late, ScaleTween(t, base, b.postScaleCurve, end, end));
        }
    }
    // Comes after the post phase when there is one, otherwise right after the hit.
    q.OnComplete([b, out, tracked] {
        if (IsActive(out.get())) End(b, out, tracked.Get());
    });
}
}  // namespace

void CurvedCollect2OutBucket::Invoke(const Callbacks& callbacks) {
    // A copy: a handler may add handlers.
    const Callbacks run = callbacks;
    // Handlers added during this run wait for the next Invoke. Empty ones are skipped, since
    // calling an empty std::function throws.
    for (const Callback& callback : run)
        if (callback) callback();
}

void CurvedCollect2Manager::Init() {
    S().unloadSubscription = SceneHandler::OnSceneUnload().Subscribe([](SceneType) {
        // Latest first. Each unfinished animation is told once and forgotten:
        // its objects go with the runner canvas and would never end.
        std::vector<OutPtr> unfinished = std::move(S().ActiveCollections);
        // A moved-from vector has no guaranteed content, hence the clear. The list is emptied
        // before the handlers run, so a Play called from one of them registers in the fresh list
        // and not in the one being walked.
        S().ActiveCollections.clear();
        for (auto it = unfinished.rbegin(); it != unfinished.rend(); ++it)
            CurvedCollect2OutBucket::Invoke((*it)->OnForceDestroy);
    });
}

// This is the live list: Play and the end of an animation change it, so do not hold iterators
// across them.
const std::vector<std::shared_ptr<CurvedCollect2OutBucket>>& CurvedCollect2Manager::ActiveCollections() {
    return S().ActiveCollections;
}

void CurvedCollect2Manager::Play(const CurvedCollect2Bucket& bucket,
                                 std::shared_ptr<CurvedCollect2OutBucket>& outBucket) {
    auto out = std::make_shared<CurvedCollect2OutBucket>();
    outBucket = out;
    // The callbacks capture copies of this, so changes the caller makes to its bucket later do not
    // reach copies still waiting to spawn.
    const CurvedCollect2Bucket b = bucket;
    const bool spawnInstance = b.spawnInstance;
    const int spawnCount = b.spawnCount;
    // Must come before the flight is built, because the later callbacks do nothing for a result
    // that is not listed.
    S().ActiveCollections.push_back(out);
    // Before any handler of the caller.
    std::weak_ptr<CurvedCollect2OutBucket> weak = out;
    // Stored inside the result itself, so it holds a weak pointer; a shared one would form a cycle
    // and the result would never be freed.
    out->OnSingleComplete.push_back([weak, spawnInstance, spawnCount] {
        if (OutPtr o = weak.lock()) OnSingleEnded(o, spawnInstance, spawnCount);
    });

    CurvedCollect2Instance* object = b.movementObject.Get();
    if (!object) {
        engine::Log::Error("[Curved Collect 2] Unassigned Movement Object");
        EndNextFrame(out);
        return;
    }
    if (!spawnInstance) {
        Fly(b, out, object);
        return;
    }
    // With no copies, nothing would ever be counted and the animation would stay listed, so it is
    // ended here instead.
    if (spawnCount <= 0) {
        engine::Log::Error("[Curved Collect 2] spawnCount " + std::to_string(spawnCount) + ": nothing to fly");
        EndNextFrame(out);
        return;
    }
    engine::Sequence spawner = engine::Tweens::NewSequence();
    for (int i = 0; i < spawnCount; ++i) {
        // With a spawnDelay of 0.1, three copies start at 0, 0.1 and 0.2. The original is looked
        // up at each spawn, as it may have gone since Play.
        spawner.InsertCallback(b.spawnDelay * static_cast<float>(i), [b, out] {
            if (!IsActive(out.get())) return;
            CurvedCollect2Instance* original = b.movementObject.Get();
            engine::GameObject* copy =
                original ? engine::Templates::Clone(*original->GetGameObject(),
                                                    CurvedCollectRunnerHelper::RunnerObj()->GetTransform())
                         : nullptr;
            auto* instance = copy ? copy->GetComponent<CurvedCollect2Instance>() : nullptr;
            if (!instance) {
                engine::Log::Error("[Curved Collect 2] the movement object is gone; a copy cannot fly");
                // Counts the failed copy as ended. Otherwise CompletedCounts would stay below
                // spawnCount and the animation would not finish.
                CurvedCollect2OutBucket::Invoke(out->OnSingleComplete);
                return;
            }
            // The original may be an inactive template, so the copy is switched on before it
            // flies.
            copy->SetActive(true);
            Fly(b, out, instance);
        });
    }
}

void CurvedCollect2Manager::PlayTo(const CurvedCollect2Bucket& bucket, engine::Transform* goingTo,
                                   std::function<void()> onHit, std::function<void()> onComplete) {
    auto done = std::make_shared<std::function<void()>>(std::move(onComplete));
    // Goes into two handler lists, and its copies share one `done`. The function is taken out
    // before it is called, so a second or nested call finds nothing to run.
    auto finish = [done] {
        std::function<void()> complete = std::move(*done);
        *done = nullptr;
        if (complete) complete();
    };
    // The target is set on a copy, which leaves the caller's bucket as it was.
    CurvedCollect2Bucket flight = bucket;
    flight.goingTo = engine::Tracked<engine::Transform>(goingTo);
    std::shared_ptr<CurvedCollect2OutBucket> out;
    Play(flight, out);
    if (!out) {
        finish();
        return;
    }
    // Adding handlers after Play is early enough, because a flight that cannot be made ends in the
    // next frame and not inside Play.
    if (onHit) out->OnTargetHit.push_back(std::move(onHit));
    out->OnSequenceComplete.push_back(finish);
    out->OnForceDestroy.push_back(finish);
}

}  // namespace quorlin
