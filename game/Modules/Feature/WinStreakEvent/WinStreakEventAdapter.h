#pragma once
#include <functional>

#include "game/Modules/UI/ScreenType.h"

namespace quorlin {

// The seam through which the level-complete screen asks the win-streak
// event for its win animation. The event installs its answers when it
// starts; until then there is no win animation.
class WinStreakEventAdapter {
public:
    static bool ShouldShowWinAnimation();
    static ScreenType WinAnimationScreenType();

    // The event's answers; an empty function restores the answer above's default.
    static void SetShouldShowWinAnimation(std::function<bool()> query);
    static void SetWinAnimationScreenType(std::function<ScreenType()> query);
};

}  // namespace quorlin
