#include "game/Game/WalkPlan.h"

#include <cmath>

namespace quorlin {

float WalkPlan::HeadingOf(Level::GridPos from, Level::GridPos to) {
    if (to.x < from.x) return 0.0f;
    if (to.y > from.y) return 90.0f;
    if (to.x > from.x) return 180.0f;
    return 270.0f;
}

std::vector<WalkPlan::Leg> WalkPlan::Build(Level::GridPos start, float startHeading,
                                           const std::vector<Level::GridPos>& walk) {
    std::vector<Leg> legs;
    legs.reserve(walk.size());
    Level::GridPos at = start;
    float heading = startHeading;
    for (const Level::GridPos& next : walk) {
        const float h = HeadingOf(at, next);
        // Plain difference: 350 to 0 counts as 350 and turns, though the turn itself goes the short way.
        legs.push_back({next, h, std::fabs(h - heading) > 45.0f});
        heading = h;
        at = next;
    }
    return legs;
}

}  // namespace quorlin
