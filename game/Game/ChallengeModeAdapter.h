#pragma once

namespace quorlin {

// The challenge lines' state as the level system reads it. No challenge line
// is part of the game yet, so no level is a challenge level.
class ChallengeModeAdapter {
public:
    static bool IsChallengeMode();
    // The attempt count of the running challenge level; 0 outside one.
    static int GetCurrentAttemptNumber();
};

}  // namespace quorlin
