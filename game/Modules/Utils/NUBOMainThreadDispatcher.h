#pragma once
#include <functional>

namespace quorlin {

// Hands actions from any thread (vendor SDK callbacks) to the main thread.
// They run in posting order in the frame's dispatcher step; actions posted
// while the queue drains, also by the actions themselves, run in the same
// frame. A throwing action leaves the rest of the queue for the next frame.
class NUBOMainThreadDispatcher {
public:
    // Start-up hook, before the first scene loads.
    static void Initialize();
    static bool IsInitialized();
    // Any thread. A null action is logged and dropped.
    static void ExecuteOnMainThread(std::function<void()> action);
};

}  // namespace quorlin
