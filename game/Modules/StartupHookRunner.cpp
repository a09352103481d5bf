#include "game/Modules/StartupHookRunner.h"

#include <initializer_list>
#include <span>

#include "game/Modules/CompetitionStartupHooks.h"
#include "game/Modules/FoundationStartupHooks.h"
#include "game/Modules/GameplayStartupHooks.h"
#include "game/Modules/NavigationStartupHooks.h"
#include "game/Modules/PresentationStartupHooks.h"

namespace quorlin {
namespace {
void RunAll(std::initializer_list<std::span<const StartupHook>> tables) {
    for (const auto& table : tables)
        for (const StartupHook& hook : table) hook.Run();
}
}  // namespace

void StartupHookRunner::RunBeforeFirstScene() {
    RunAll({FoundationHooksBeforeFirstScene(), NavigationHooksBeforeFirstScene(),
            GameplayHooksBeforeFirstScene(), PresentationHooksBeforeFirstScene(),
            CompetitionHooksBeforeFirstScene()});
}

void StartupHookRunner::RunAfterFirstScene() {
    RunAll({FoundationHooksAfterFirstScene(), NavigationHooksAfterFirstScene(),
            GameplayHooksAfterFirstScene(), PresentationHooksAfterFirstScene(),
            CompetitionHooksAfterFirstScene()});
}

}  // namespace quorlin
