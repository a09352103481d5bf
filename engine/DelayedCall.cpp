#include "engine/DelayedCall.h"

#include "engine/Tween.h"

namespace engine {
namespace {
Tween AsTween(DelayedCallHandle h) { return Tween::FromId(h.index, h.generation); }
}  // namespace

// Delayed calls are tweens of the tweening facility, so that killing a target's
// or all tweens reaches them too and one update runs both.
DelayedCallHandle DelayedCalls::Add(double seconds, std::function<void()> action, bool unscaled) {
    Tween t = Tweens::DelayedCall(static_cast<float>(seconds), std::move(action), unscaled);
    return {t.Index(), t.Generation()};
}

void DelayedCalls::Kill(DelayedCallHandle handle, bool complete) { AsTween(handle).Kill(complete); }

bool DelayedCalls::IsPending(DelayedCallHandle handle) { return AsTween(handle).IsActive(); }

size_t DelayedCalls::PendingCount() { return Tweens::DelayedCallCount(); }

}  // namespace engine
