#pragma once

namespace quorlin {

// The platform's native launch time. Not measured on this platform: every
// reading is -1, and reports that carry it say so.
class LaunchTimeTracker {
public:
    static double GetTimeSinceLaunch() { return -1; }
};

}  // namespace quorlin
