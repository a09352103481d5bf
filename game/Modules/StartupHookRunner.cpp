/*
 * Flattens the subsystems' hook tables into one pass per phase, calling each hook unless its name
 * is in the skip list. The pass before the first scene ends with the live-ops table and the pass
 * after it begins with that table, so live-ops hooks run closest to the scene load on both sides.
 */
#include "game/Modules/StartupHookRunner.h"

#include <algorithm>

#include <initializer_list>
#include <span>

#include "game/Modules/CompetitionStartupHooks.h"
#include "game/Modules/EconomyStartupHooks.h"
#include "game/Modules/FoundationStartupHooks.h"
#include "game/Modules/GameplayStartupHooks.h"
#include "game/Modules/LiveOpsStartupHooks.h"
#include "game/Modules/NavigationStartupHooks.h"
#include "game/Modules/PresentationStartupHooks.h"
#include "game/Modules/WinStreakStartupHooks.h"

namespace quorlin {
namespace {
void RunAll(std::initializer_list<std::span<const StartupHook>> tables,
            std::initializer_list<std::string_view> skipped = {}) {
    for (const auto& table : tables)
        for (const StartupHook& hook : table) {
            // Compares the text, not the pointers. A skipped name that matches no hook is passed
            // over without notice.
            if (std::find(skipped.begin(), skipped.end(), std::string_view(hook.Name)) != skipped.end()) continue;
            hook.Run();
        }
}
}  // namespace

void StartupHookRunner::RunBeforeFirstScene(std::initializer_list<std::string_view> skipped) {
    RunAll({FoundationHooksBeforeFirstScene(), NavigationHooksBeforeFirstScene(), GameplayHooksBeforeFirstScene(),
            PresentationHooksBeforeFirstScene(), EconomyHooksBeforeFirstScene(), CompetitionHooksBeforeFirstScene(),
            WinStreakHooksBeforeFirstScene()},
           skipped);
    // A separate call, so that live-ops hooks start after the other tables have finished.
    RunAll({LiveOpsHooksBeforeFirstScene()}, skipped);
}

void StartupHookRunner::RunAfterFirstScene() {
    RunAll({LiveOpsHooksAfterFirstScene()});
    RunAll({FoundationHooksAfterFirstScene(), NavigationHooksAfterFirstScene(), GameplayHooksAfterFirstScene(),
            PresentationHooksAfterFirstScene(), EconomyHooksAfterFirstScene(), CompetitionHooksAfterFirstScene(),
            WinStreakHooksAfterFirstScene()});
}

}  // namespace quorlin
