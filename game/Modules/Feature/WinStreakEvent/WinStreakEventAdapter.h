#pragma once
#include <functional>

#include "game/Modules/UI/ScreenType.h"

namespace quorlin {

// The seam through which the level-complete screen asks the win-streak
// event for its win animation. The event replaces both answers when it
// starts; until then there is no win animation.
class WinStreakEventAdapter {
public:
    static std::function<bool()>& ShouldShowWinAnimation();
    static std::function<ScreenType()>& WinAnimationScreenType();
};

}  // namespace quorlin
