#include "engine/MainThreadDispatcher.h"

#include <deque>
#include <mutex>

#include "engine/Log.h"

namespace engine {
namespace {
// The queue outlives resets of the module states: worker threads may post at
// any moment, also while a test fixture starts over.
struct Queue {
    std::mutex mutex;
    std::deque<std::function<void()>> actions;
};
Queue& Q() {
    static Queue q;
    return q;
}
}  // namespace

void MainThreadDispatcher::Post(std::function<void()> action) {
    {
        std::lock_guard lock(Q().mutex);
        Q().actions.push_back(std::move(action));
    }
}

void MainThreadDispatcher::Drain() {
    for (;;) {
        std::function<void()> action;
        {
            std::lock_guard lock(Q().mutex);
            if (Q().actions.empty()) return;
            action = std::move(Q().actions.front());
            Q().actions.pop_front();
        }
        // A throwing action leaves the rest of the queue for the next frame.
        try {
            if (action) action();
        } catch (const std::exception& e) {
            Log::Exception(e, "main-thread action");
            return;
        } catch (...) {
            // Whatever was thrown, the frame loop goes on.
            Log::Error("main-thread action: threw something that is not an exception");
            return;
        }
    }
}

size_t MainThreadDispatcher::PendingCount() {
    std::lock_guard lock(Q().mutex);
    return Q().actions.size();
}

void MainThreadDispatcher::Clear() {
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard lock(Q().mutex);
        dropped.swap(Q().actions);
    }
}

}  // namespace engine
