/*
 * Builds tweens that move, turn, scale or shake a Transform and resize or shift a RectTransform.
 * Plain properties go through Drive, which hands a getter and a setter to Tweens::To and ties the
 * tween to its object; single axes reach Drive through Axis. Turn and ShakePosition use
 * Tweens::Custom instead, where a start action stores the values that the apply action reads on
 * each update, in state both closures share through a shared_ptr. The closures hold raw object
 * pointers, so the SetTarget call matters for their lifetime.
 */
#include "engine/TweenShortcuts.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Random.h"

#include "engine/RectTransform.h"
#include "engine/Transform.h"

namespace engine {
namespace {
template <class V, class Get, class Set>
Tween Drive(const Object* target, Get get, Set set, V to, float duration) {
    // V is spelled out because a lambda cannot deduce the T of std::function<T()>.
    return Tweens::To<V>(std::move(get), std::move(set), to, duration).SetTarget(target);
}

// One axis of a vector property; the other axes keep what they have when each value is set.
template <class Get, class Set>
Tween Axis(const Object* target, Get get, Set set, int axis, float to, float duration) {
    auto component = [axis](const Vector3& v) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; };
    return Drive<float>(
        target, [get, component] { return component(get()); },
        [get, set, axis](float value) {
            // Reading the vector afresh lets MoveX and MoveY run together on one object: each puts
            // back the value the other last wrote.
            Vector3 v = get();
            (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = value;
            set(v);
        },
        to, duration);
}

// Euler angles the shortest way: the end is moved next to the start angle by angle.
template <class Get, class Set>
Tween Turn(const Object* target, Get get, Set set, Vector3 to, float duration) {
    // Filled by the start action below, so the shortest way is measured from the angles at the
    // start, not at the call.
    auto from = std::make_shared<Vector3>();
    return Tweens::Custom(
               duration,
               [from, to, set](float p) {
                   // From 350 to 10 degrees the end becomes 370, so the angle climbs by 20 instead
                   // of falling by 340; values handed to set may thus pass 360.
                   const Vector3 end{from->x + Tweens::DeltaAngle(from->x, to.x),
                                     from->y + Tweens::DeltaAngle(from->y, to.y),
                                     from->z + Tweens::DeltaAngle(from->z, to.z)};
                   set(TweenLerp(*from, end, p));
               },
               [from, get] { *from = get(); })
        .SetTarget(target);
}
}  // namespace

float Tweens::DeltaAngle(float from, float to) {
    // fmod leaves d between -360 and 360, so one correction is enough: 350 to 10 gives -340, then
    // 20.
    float d = std::fmod(to - from, 360.0f);
    // The two comparisons differ so that a half turn comes out as +180 from either side: -180 is
    // moved up, 180 stays.
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

Tween Tweens::Move(Transform* t, Vector3 to, float duration) {
    return Drive<Vector3>(
        t, [t] { return t->GetPosition(); }, [t](Vector3 v) { t->SetPosition(v); }, to, duration);
}

// The index follows Axis: 0 is x, 1 is y, 2 is z.
#define QUORLIN_AXIS_TWEEN(Name, Get, Set, index)                                             \
    Tween Tweens::Name(Transform* t, float to, float duration) {                              \
        return Axis(                                                                          \
            t, [t] { return t->Get(); }, [t](Vector3 v) { t->Set(v); }, index, to, duration); \
    }
QUORLIN_AXIS_TWEEN(MoveX, GetPosition, SetPosition, 0)
QUORLIN_AXIS_TWEEN(MoveY, GetPosition, SetPosition, 1)
QUORLIN_AXIS_TWEEN(MoveZ, GetPosition, SetPosition, 2)
QUORLIN_AXIS_TWEEN(LocalMoveX, GetLocalPosition, SetLocalPosition, 0)
QUORLIN_AXIS_TWEEN(LocalMoveY, GetLocalPosition, SetLocalPosition, 1)
QUORLIN_AXIS_TWEEN(LocalMoveZ, GetLocalPosition, SetLocalPosition, 2)
#undef QUORLIN_AXIS_TWEEN

Tween Tweens::ShakePosition(Transform* t, float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut,
                            ShakeRandomnessMode mode) {
    struct Shake {
        Vector3 origin;
        std::vector<Vector3> offsets;  // at equal steps of the progress, the first and last 0
    };
    auto shake = std::make_shared<Shake>();
    // Ten moves a second over 0.5 seconds give 5 moves, so 4 random offsets between two zero ones.
    // With a single move there is no random offset and the object is held at its origin.
    const int moves = std::max(1, static_cast<int>(std::lround(static_cast<double>(std::max(0, vibrato)) * duration)));
    const float turn = std::clamp(randomness, 0.0f, 180.0f) * (mode == ShakeRandomnessMode::Harmonic ? 0.5f : 1.0f);
    auto start = [t, shake, moves, turn, strength, fadeOut, mode] {
        shake->origin = t->GetPosition();
        // Assigning rather than appending drops the offsets of an earlier run if the start action
        // runs again.
        shake->offsets.assign(1, Vector3{});
        float angle = Random::Range(0.0f, 360.0f);
        for (int k = 1; k < moves; ++k) {
            const float progress = static_cast<float>(k) / static_cast<float>(moves);
            // With 5 moves and fadeOut the sizes are 0.8, 0.6, 0.4 and 0.2; Harmonic multiplies
            // them by a half sine wave that is largest midway.
            float size = fadeOut ? 1 - progress : 1;
            if (mode == ShakeRandomnessMode::Harmonic) size *= std::sin(progress * 3.14159265f);
            // A turn of 90 puts the next direction 90 to 270 degrees on from the last; Harmonic
            // halves it to 45, giving 135 to 225.
            angle += 180 + Random::Range(-turn, turn);
            const float radians = angle * 3.14159265f / 180;
            // Depth moves with the sideways swing, so a flat strength keeps a flat shake.
            shake->offsets.push_back(Vector3{std::cos(radians) * strength.x, std::sin(radians) * strength.y,
                                             std::cos(radians) * strength.z} *
                                     size);
        }
        // The closing zero offset brings the object back to its origin at progress 1.
        shake->offsets.push_back(Vector3{});
    };
    auto apply = [t, shake](float p) {
        // The list is empty until the start action has run, and size() - 1 would then wrap round.
        if (shake->offsets.size() < 2) return;
        const float at = std::clamp(p, 0.0f, 1.0f) * static_cast<float>(shake->offsets.size() - 1);
        // With 6 offsets, progress 0.5 gives 2.5: halfway between offsets 2 and 3. At progress 1
        // the index is held at 4, so that i + 1 still exists.
        const size_t i = std::min(static_cast<size_t>(at), shake->offsets.size() - 2);
        t->SetPosition(shake->origin + TweenLerp(shake->offsets[i], shake->offsets[i + 1], at - static_cast<float>(i)));
    };
    // Linear gives every move the same time; the default ease would stretch some and squeeze
    // others.
    return Tweens::Custom(duration, apply, start).SetEase(Ease::Linear).SetTarget(t);
}

Tween Tweens::LocalMove(Transform* t, Vector3 to, float duration) {
    return Drive<Vector3>(
        t, [t] { return t->GetLocalPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); }, to, duration);
}

Tween Tweens::Scale(Transform* t, Vector3 to, float duration) {
    return Drive<Vector3>(
        t, [t] { return t->GetLocalScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, to, duration);
}

Tween Tweens::Scale(Transform* t, float to, float duration) { return Scale(t, Vector3{to, to, to}, duration); }

Tween Tweens::Rotate(Transform* t, Vector3 toDegrees, float duration) {
    return Turn(
        t, [t] { return t->GetEulerAngles(); }, [t](Vector3 v) { t->SetEulerAngles(v); }, toDegrees, duration);
}

Tween Tweens::LocalRotate(Transform* t, Vector3 toDegrees, float duration) {
    return Turn(
        t, [t] { return t->GetLocalEulerAngles(); }, [t](Vector3 v) { t->SetLocalEulerAngles(v); }, toDegrees,
        duration);
}

Tween Tweens::Size(RectTransform* t, Vector2 to, float duration) {
    return Drive<Vector2>(
        t, [t] { return t->GetSizeDelta(); }, [t](Vector2 v) { t->SetSizeDelta(v); }, to, duration);
}

Tween Tweens::AnchorPos(RectTransform* t, Vector2 to, float duration) {
    return Drive<Vector2>(
        t, [t] { return t->GetAnchoredPosition(); }, [t](Vector2 v) { t->SetAnchoredPosition(v); }, to, duration);
}

// Axis works on Vector3, so the anchored position is widened for it and cut back to x and y when
// set.
Tween Tweens::AnchorPosX(RectTransform* t, float to, float duration) {
    return Axis(
        t, [t] { return Vector3(t->GetAnchoredPosition()); }, [t](Vector3 v) { t->SetAnchoredPosition(v.XY()); }, 0, to,
        duration);
}

Tween Tweens::AnchorPosY(RectTransform* t, float to, float duration) {
    return Axis(
        t, [t] { return Vector3(t->GetAnchoredPosition()); }, [t](Vector3 v) { t->SetAnchoredPosition(v.XY()); }, 1, to,
        duration);
}

}  // namespace engine
