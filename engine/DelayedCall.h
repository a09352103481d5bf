#pragma once
#include <cstdint>
#include <functional>

namespace engine {

struct DelayedCallHandle {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 is never a live call
    explicit operator bool() const { return generation != 0; }
};

// Calls an action once after a delay, in the Tweens phase of the first frame
// on which the delay has passed. Scaled calls stand still while paused;
// unscaled calls (the default of the tweening facility's delayed calls) do not.
// They are delayed calls of the tweening facility (engine/Tween.h): killing
// all tweens kills them too.
namespace DelayedCalls {
DelayedCallHandle Add(double seconds, std::function<void()> action, bool unscaled = false);
// Kills a pending call; with complete = true the action runs now.
void Kill(DelayedCallHandle handle, bool complete = false);
bool IsPending(DelayedCallHandle handle);
size_t PendingCount();
}  // namespace DelayedCalls

}  // namespace engine
