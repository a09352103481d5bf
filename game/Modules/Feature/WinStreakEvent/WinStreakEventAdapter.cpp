/*
 * Answers the win-animation questions through two callbacks kept in one shared state, each
 * replaceable on its own.
 */
#include "game/Modules/Feature/WinStreakEvent/WinStreakEventAdapter.h"

#include "engine/Statics.h"

namespace quorlin {
namespace {
struct State {
    std::function<bool()> shouldShowWinAnimation;
    std::function<ScreenType()> winAnimationScreenType;
};
State& S() { return engine::StaticState<State>::Get(); }
}  // namespace

bool WinStreakEventAdapter::ShouldShowWinAnimation() {
    // Calling an empty std::function throws, so the callback is tested first; without one the
    // answer is false.
    return S().shouldShowWinAnimation && S().shouldShowWinAnimation();
}

ScreenType WinStreakEventAdapter::WinAnimationScreenType() {
    // Falls back to the event's normal screen when no callback is set.
    return S().winAnimationScreenType ? S().winAnimationScreenType() : ScreenType::WinStreakEventScreen;
}

void WinStreakEventAdapter::SetShouldShowWinAnimation(std::function<bool()> query) {
    S().shouldShowWinAnimation = std::move(query);
}

void WinStreakEventAdapter::SetWinAnimationScreenType(std::function<ScreenType()> query) {
    S().winAnimationScreenType = std::move(query);
}

}  // namespace quorlin
