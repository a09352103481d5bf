#pragma once
#include <cstdint>
#include <functional>

namespace sdk {

// The stand-ins' own timers: on a phone the vendor SDKs answer from their own
// threads, unaffected by the game's tweens, routines or scene loads. Here an
// answer runs on the main thread in the Update phase of the first frame at
// which its unscaled time has come, in the order the answers fell due.
namespace Scheduler {
using Id = uint64_t;  // 0 is never a pending answer
Id After(double seconds, std::function<void()> action);
void Cancel(Id id);
bool IsPending(Id id);
}  // namespace Scheduler

}  // namespace sdk
