#pragma once

namespace quorlin {

// Whether this is the framework's own development project rather than a game
// built on it; some modules behave differently there.
struct FrameworkChecker {
    // True exactly when the application's folder path names that project.
    static bool IsInFramework();
};

}  // namespace quorlin
