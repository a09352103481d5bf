#pragma once
#include <functional>

namespace quorlin::test {

// Runs `child` in a forked copy of the test and ends that copy with SIGKILL,
// as a phone's system ends an app: no handler runs, nothing is flushed. The
// kill comes `delayMicroseconds` after the child called `ready` (a child that
// never calls it is waited for); the child never returns on its own. True
// when the child died by the kill.
bool RunUntilKilled(const std::function<void(const std::function<void()>& ready)>& child,
                    unsigned delayMicroseconds = 0);

}  // namespace quorlin::test
