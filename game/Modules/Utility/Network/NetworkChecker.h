#pragma once

namespace quorlin {

// The network play check: the Play button needs the internet.
class NetworkChecker {
public:
    static constexpr int Priority = 10;

    // Any internet reachability (mobile data or local network).
    static bool IsNetworkAvailable();
    static bool CheckFunc();
    // Opens the ConnectionProblems popup.
    static void OnFail();
};

}  // namespace quorlin
