#pragma once
#include <functional>
#include <vector>

namespace quorlin {

// What one second-kind animation reports. Callers add their handlers after
// Play returns; handlers of one moment run in the order added.
class CurvedCollect2OutBucket {
public:
    using Callback = std::function<void()>;
    using Callbacks = std::vector<Callback>;

    // The whole flight is done (after the last object ended).
    Callbacks OnSequenceComplete;
    // An object reached the target.
    Callbacks OnTargetHit;
    // The scene is going while the flight was not done; it will not be.
    Callbacks OnForceDestroy;
    // An object ended; the manager's own counting handler comes first.
    Callbacks OnSingleComplete;
    int CompletedCounts = 0;

    static void Invoke(const Callbacks& callbacks);
};

}  // namespace quorlin
