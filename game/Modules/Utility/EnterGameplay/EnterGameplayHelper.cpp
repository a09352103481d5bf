/*
 * Keeps one shared list of play checks and asks them in turn until one fails. Init puts in the
 * network check, other code adds its own through AddPlayCheck, and TryEnterGameplay sorts the list
 * at each call, so checks may be added in any order beforehand.
 */
#include "game/Modules/Utility/EnterGameplay/EnterGameplayHelper.h"

#include <algorithm>
#include <vector>

#include "engine/Statics.h"
#include "game/Modules/Utility/Network/NetworkChecker.h"

namespace quorlin {
namespace {
struct PlayCheck {
    std::function<bool()> check;
    std::function<void()> onFail;
    int priority = 0;
};
struct State {
    std::vector<PlayCheck> playChecks;
};
State& S() { return engine::StaticState<State>::Get(); }
}  // namespace

void EnterGameplayHelper::Init() {
    AddPlayCheck(&NetworkChecker::CheckFunc, &NetworkChecker::OnFail, NetworkChecker::Priority);
}

void EnterGameplayHelper::AddPlayCheck(std::function<bool()> checkFunc, std::function<void()> onFail, int priority) {
    S().playChecks.push_back({std::move(checkFunc), std::move(onFail), priority});
}

bool EnterGameplayHelper::TryEnterGameplay() {
    auto& checks = S().playChecks;
    // A stable sort keeps equal priorities in the order they were added: 1, 5, 5 runs as the first
    // 5, the second 5, then 1.
    std::stable_sort(checks.begin(), checks.end(),
                     [](const PlayCheck& a, const PlayCheck& b) { return a.priority > b.priority; });
    // A check may register another one; run the list as it stands now.
    const auto ordered = checks;
    for (const PlayCheck& check : ordered) {
        // An entry with an empty check counts as passed.
        if (check.check && !check.check()) {
            if (check.onFail) check.onFail();
            return false;
        }
    }
    return true;
}

}  // namespace quorlin
