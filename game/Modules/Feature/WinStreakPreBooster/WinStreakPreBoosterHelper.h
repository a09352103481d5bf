#pragma once

namespace quorlin {

// The win-streak pre-booster. Until the feature is in the game it is never
// enabled: the pre-level screen hides its panel and shows no lesson for it.
class WinStreakPreBoosterHelper {
public:
    static bool Enabled();
    // The configured level from which wins count.
    static int OPEN_LEVEL();
};

}  // namespace quorlin
