#pragma once
#include <vector>

#include "game/Game/Level.h"

namespace quorlin {

// The legs of a walk as the passenger plays them: for each cell entered, the
// heading it faces and whether it turns before it moves. Headings are degrees
// about the board's normal: 0 towards row - 1 (the front), 90 towards
// column + 1, 180 towards row + 1, 270 towards column - 1.
struct WalkPlan {
    static constexpr float kTurnSeconds = 0.1f;
    static constexpr float kStepSeconds = 0.2f;
    // A seated passenger stands up before it walks.
    static constexpr float kStandUpSeconds = 0.4f;

    struct Leg {
        Level::GridPos cell;
        float heading = 0;
        bool turn = false;
    };

    // `walk` is the cells entered after `start`, in order (BoardRules::FindPath).
    // A turn is played only when the heading changes by more than 45 degrees,
    // compared as plain numbers, from `startHeading` on.
    static std::vector<Leg> Build(Level::GridPos start, float startHeading, const std::vector<Level::GridPos>& walk);
    static float HeadingOf(Level::GridPos from, Level::GridPos to);
};

}  // namespace quorlin
