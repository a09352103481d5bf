#pragma once
#include <functional>

namespace quorlin {

// The checks that must pass before a level starts from the menu (lives,
// network), run from the highest priority down.
class EnterGameplayHelper {
public:
    // Start-up hook, before the first scene loads: registers the network check.
    static void Init();
    static void AddPlayCheck(std::function<bool()> checkFunc, std::function<void()> onFail, int priority);
    // False at the first failing check, after its onFail ran.
    static bool TryEnterGameplay();
};

}  // namespace quorlin
