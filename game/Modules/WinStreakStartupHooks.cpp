#include "game/Modules/WinStreakStartupHooks.h"

#include <array>

#include "engine/ComponentFactory.h"
#include "game/Modules/Feature/Multiplier/MultiplierCollectible.h"
#include "game/Modules/Feature/Multiplier/MultiplierManager.h"
#include "game/Modules/Feature/WinStreakMultiplier/WinStreakMultiplierManager.h"

namespace quorlin {
namespace {
// The components of these modules that templates name.
void RegisterComponentTypes() { engine::ComponentFactory::Register<MultiplierCollectible>("MultiplierCollectible"); }

constexpr std::array kBeforeFirstScene{
    StartupHook{"WinStreakComponentTypes.Register", &RegisterComponentTypes},
    StartupHook{"MultiplierManager.Init", &MultiplierManager::Init},
    StartupHook{"WinStreakMultiplierManager.Init", &WinStreakMultiplierManager::Init},
};
}  // namespace

std::span<const StartupHook> WinStreakHooksBeforeFirstScene() { return kBeforeFirstScene; }
std::span<const StartupHook> WinStreakHooksAfterFirstScene() { return {}; }

}  // namespace quorlin
