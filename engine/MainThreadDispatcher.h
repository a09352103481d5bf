#pragma once
#include <functional>

namespace engine {

// Hands actions from any thread to the main thread. The queue is drained in
// the Dispatcher phase of each frame: the lock is held only while one action
// is taken out, never while it runs, so actions posted during the drain (also
// by the actions themselves) run in the same frame, in posting order.
namespace MainThreadDispatcher {
void Post(std::function<void()> action);  // any thread
void Drain();                             // main thread; called by the frame
size_t PendingCount();
// Drops every pending action (a fresh start of the program's state).
void Clear();
}  // namespace MainThreadDispatcher

}  // namespace engine
