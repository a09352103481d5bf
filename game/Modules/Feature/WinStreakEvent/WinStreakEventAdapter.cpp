#include "game/Modules/Feature/WinStreakEvent/WinStreakEventAdapter.h"

#include "engine/Statics.h"

namespace quorlin {
namespace {
struct State {
    std::function<bool()> shouldShowWinAnimation = [] { return false; };
    std::function<ScreenType()> winAnimationScreenType = [] { return ScreenType::WinStreakEventScreen; };
};
State& S() { return engine::StaticState<State>::Get(); }
}  // namespace

std::function<bool()>& WinStreakEventAdapter::ShouldShowWinAnimation() { return S().shouldShowWinAnimation; }
std::function<ScreenType()>& WinStreakEventAdapter::WinAnimationScreenType() { return S().winAnimationScreenType; }

}  // namespace quorlin
