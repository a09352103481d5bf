#include "engine/TweenShortcuts.h"

#include <cmath>

#include "engine/RectTransform.h"
#include "engine/Transform.h"

namespace engine {
namespace {
template <class V, class Get, class Set>
Tween Drive(const Object* target, Get get, Set set, V to, float duration) {
    return Tweens::To<V>(std::move(get), std::move(set), to, duration).SetTarget(target);
}

// One axis of a vector property; the other axes keep what they have when each value is set.
template <class Get, class Set>
Tween Axis(const Object* target, Get get, Set set, int axis, float to, float duration) {
    auto component = [axis](const Vector3& v) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; };
    return Drive<float>(
        target, [get, component] { return component(get()); },
        [get, set, axis](float value) {
            Vector3 v = get();
            (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = value;
            set(v);
        },
        to, duration);
}

// Euler angles the shortest way: the end is moved next to the start angle by angle.
template <class Get, class Set>
Tween Turn(const Object* target, Get get, Set set, Vector3 to, float duration) {
    auto from = std::make_shared<Vector3>();
    return Tweens::Custom(
               duration,
               [from, to, set](float p) {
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
    float d = std::fmod(to - from, 360.0f);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

Tween Tweens::Move(Transform* t, Vector3 to, float duration) {
    return Drive<Vector3>(
        t, [t] { return t->GetPosition(); }, [t](Vector3 v) { t->SetPosition(v); }, to, duration);
}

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
