#pragma once

namespace quorlin {

// The win-streak event as other features ask about it. The event itself is
// not in the game yet: nobody takes part.
class WinStreakEventHelper {
public:
    static bool IsParticipated();
};

}  // namespace quorlin
