#pragma once
#include "engine/Color.h"
#include "engine/Tween.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace engine {

class Transform;
class RectTransform;

// Tweens of the usual properties of objects. Each is tied to the object it
// changes (it stops silently when the object is destroyed, and
// Tweens::Kill(object) finds it) and reads its start value when it starts.
namespace Tweens {

// World position, whole or one axis.
Tween Move(Transform* t, Vector3 to, float duration);
Tween MoveX(Transform* t, float to, float duration);
Tween MoveY(Transform* t, float to, float duration);
Tween MoveZ(Transform* t, float to, float duration);
// Local position, whole or one axis.
Tween LocalMove(Transform* t, Vector3 to, float duration);
Tween LocalMoveX(Transform* t, float to, float duration);
Tween LocalMoveY(Transform* t, float to, float duration);
Tween LocalMoveZ(Transform* t, float to, float duration);
// Local scale.
Tween Scale(Transform* t, Vector3 to, float duration);
Tween Scale(Transform* t, float to, float duration);
// Euler angles in degrees, each angle the shortest way round.
Tween Rotate(Transform* t, Vector3 toDegrees, float duration);
Tween LocalRotate(Transform* t, Vector3 toDegrees, float duration);

// Interface rectangles; the size is the size delta (the size while the anchors meet).
Tween Size(RectTransform* t, Vector2 to, float duration);
Tween AnchorPos(RectTransform* t, Vector2 to, float duration);
Tween AnchorPosX(RectTransform* t, float to, float duration);
Tween AnchorPosY(RectTransform* t, float to, float duration);

// How a shake picks the direction of each of its moves: Full turns up to the
// randomness from the opposite of the last move; Harmonic turns half as far
// and swells and fades its moves, for a calmer shake.
enum class ShakeRandomnessMode { Full, Harmonic };

// Shakes the world position about where it stands when the shake starts:
// `vibrato` moves a second, each up to `strength` away along each axis, the
// direction turning up to `randomness` degrees (0..180) from the opposite of
// the last move; with fadeOut the moves shrink to nothing towards the end.
// It ends where it started. Its directions come from engine::Random.
Tween ShakePosition(Transform* t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90,
                    bool fadeOut = true, ShakeRandomnessMode mode = ShakeRandomnessMode::Full);

// The shortest signed turn from one angle to another, in (-180, 180].
float DeltaAngle(float from, float to);

// Components with the usual accessors: GetColor/SetColor (images, texts,
// sprites), GetAlpha/SetAlpha (canvas groups), GetFillAmount/SetFillAmount
// (images), GetValue/SetValue (sliders).
template <class T>
Tween ColorTo(T* target, Color to, float duration) {
    return To<Color>([target] { return target->GetColor(); }, [target](Color c) { target->SetColor(c); }, to, duration)
        .SetTarget(target);
}

// A canvas group's alpha, or the alpha of a component's colour.
template <class T>
Tween Fade(T* target, float alpha, float duration) {
    if constexpr (requires { target->GetAlpha(); }) {
        return To<float>([target] { return target->GetAlpha(); }, [target](float a) { target->SetAlpha(a); }, alpha,
                         duration)
            .SetTarget(target);
    } else {
        return To<float>([target] { return target->GetColor().a; },
                         [target](float a) { target->SetColor(target->GetColor().WithAlpha(a)); }, alpha, duration)
            .SetTarget(target);
    }
}

template <class T>
Tween FillAmount(T* target, float to, float duration) {
    return To<float>([target] { return target->GetFillAmount(); }, [target](float v) { target->SetFillAmount(v); }, to,
                     duration)
        .SetTarget(target);
}

template <class T>
Tween Value(T* target, float to, float duration) {
    return To<float>([target] { return target->GetValue(); }, [target](float v) { target->SetValue(v); }, to, duration)
        .SetTarget(target);
}

}  // namespace Tweens
}  // namespace engine
