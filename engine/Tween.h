#pragma once
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/AnimationCurve.h"
#include "engine/Ease.h"

namespace engine {

class Object;

enum class LoopType {
    Restart,      // every loop plays from the start value again
    Yoyo,         // every second loop plays backwards
    Incremental,  // every loop continues from where the last one ended
};

// A handle to a tween, a sequence or a delayed call of the tweening facility.
// It carries a generation: once the tween is killed (it is killed when it
// completes) every call through an old handle is a harmless no-op.
//
// A new tween plays on its own from the first frame after the one in which it
// was made, after its delay. Setters answer the handle so they chain:
//   Tweens::To(get, set, 1.0f, 0.3f).SetEase(Ease::OutBack).SetTarget(this).OnComplete(done);
class Tween {
public:
    Tween() = default;

    bool IsActive() const;   // neither killed nor completed
    bool IsPlaying() const;  // active, not paused
    // For a tween inside a sequence: it has reached its end in the sequence's
    // current loop. A tween of the facility's own list is killed when it
    // completes, so IsActive answers for it.
    bool IsComplete() const;
    bool IsNested() const;  // belongs to a sequence, which drives it
    explicit operator bool() const { return IsActive(); }

    Tween& SetEase(Ease ease);
    // The curve is read over 0..1 of the tween's progress.
    Tween& SetEase(AnimationCurve curve);
    // Waits this long before the tween starts; the tween's own time scale does
    // not stretch the wait.
    Tween& SetDelay(float seconds);
    // loops: how many times the tween plays; -1 plays for ever.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // On unscaled time the tween ignores the time scale and the pause.
    Tween& SetUpdate(bool unscaledTime);
    Tween& SetTimeScale(float scale);
    // Ties the tween to an object: it stops silently once the object is
    // destroyed, and Tweens::Kill(object) finds it.
    Tween& SetTarget(const Object* target);
    Tween& OnStart(std::function<void()> action);
    Tween& OnUpdate(std::function<void()> action);
    // Completion actions run in the order added.
    Tween& OnComplete(std::function<void()> action);
    Tween& OnKill(std::function<void()> action);

    void Pause();
    void Play();
    // Back to the start (values included) and playing; the delay is waited again.
    void Restart();
    // With complete, the tween jumps to its end (values, pending callbacks of a
    // sequence, completion actions) before it is killed. A tween inside a
    // sequence is controlled by its sequence: killing it kills nothing.
    void Kill(bool complete = false);
    void Complete();

    float Duration(bool includeLoops = true) const;  // without the delay; -1 loops answer one loop
    float Elapsed(bool includeLoops = true) const;
    float Delay() const;
    int CompletedLoops() const;
    const Object* Target() const;

    uint32_t Index() const { return _index; }
    uint32_t Generation() const { return _generation; }
    // Rebuilds a handle from stored ids; a stale one stays a no-op.
    static Tween FromId(uint32_t index, uint32_t generation) { return Tween(index, generation); }
    bool operator==(const Tween&) const = default;

protected:
    friend struct TweenAccess;
    Tween(uint32_t index, uint32_t generation) : _index(index), _generation(generation) {}
    uint32_t _index = 0;
    uint32_t _generation = 0;  // 0 is never a live tween
};

// A timeline of tweens and callbacks. Tweens added to it leave the facility's
// own list and play when the sequence reaches them; each starts from the values
// it finds at that moment. A sequence's layout is fixed once it starts playing.
class Sequence : public Tween {
public:
    Sequence() = default;
    // At the end of the sequence as built so far.
    Sequence& Append(Tween tween);
    // At the start of the last appended or inserted tween.
    Sequence& Join(Tween tween);
    Sequence& Insert(float atPosition, Tween tween);
    Sequence& AppendInterval(float seconds);
    // Moves everything already in the sequence later by `seconds`.
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atPosition, std::function<void()> callback);

private:
    friend struct TweenAccess;
    using Tween::Tween;
};

// The value types a tween can drive: anything with + - and * float (vectors,
// colours) interpolates linearly; ints round to the nearest.
template <class T>
T TweenLerp(const T& from, const T& to, float progress) {
    if constexpr (std::is_integral_v<T>) {
        return static_cast<T>(std::lround(static_cast<double>(from) + (static_cast<double>(to) - from) * progress));
    } else {
        return from + (to - from) * progress;
    }
}

namespace Tweens {

// A tween of any value through a getter and a setter: the start value is read
// when the tween starts, then the setter receives every interpolated value.
Tween To(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration);

template <class T>
Tween To(std::function<T()> getter, std::function<void(T)> setter, T endValue, float duration);

// A value from `from` to `to` handed to `onValue`, with no object behind it.
Tween Virtual(float from, float to, float duration, std::function<void(float)> onValue);

// A tween that drives `apply` with the eased progress (0..1, beyond for
// overshooting eases, growing past 1 per incremental loop). `start` runs when
// the tween starts, before the first apply, to read start values.
Tween Custom(float duration, std::function<void(float)> apply, std::function<void()> start = nullptr);

// Runs `action` once after `seconds`; by default independent of the time scale.
Tween DelayedCall(float seconds, std::function<void()> action, bool ignoreTimeScale = true);

Sequence NewSequence();

// Kill every tween tied to `target`, also sequences holding one; answers how many.
int Kill(const Object* target, bool complete = false);
int KillAll(bool complete = false);
int Pause(const Object* target);
int Play(const Object* target);
bool IsTweening(const Object* target);
// Active tweens of the facility's own list (a sequence counts once, with
// everything inside it; delayed calls count too).
size_t ActiveCount();
size_t DelayedCallCount();

// The ease of tweens that set none (OutQuad unless changed).
void SetDefaultEase(Ease ease);
Ease DefaultEase();

}  // namespace Tweens

template <class T>
Tween Tweens::To(std::function<T()> getter, std::function<void(T)> setter, T endValue, float duration) {
    auto from = std::make_shared<T>();
    return Custom(
        duration,
        [from, setter = std::move(setter), endValue](float p) {
            if (setter) setter(TweenLerp(*from, endValue, p));
        },
        [from, getter = std::move(getter)] {
            if (getter) *from = getter();
        });
}

}  // namespace engine
