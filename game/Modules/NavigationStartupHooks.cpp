#include "game/Modules/NavigationStartupHooks.h"

#include <array>

#include "game/Modules/Utility/Config/ConfigCacheSystem.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"

namespace quorlin {
namespace {
constexpr std::array kBeforeFirstScene{
    StartupHook{"ConfigSystem.AddToInitializer", &ConfigSystem::AddToInitializer},
    StartupHook{"ConfigCacheSystem.Initialize", &ConfigCacheSystem::Initialize},
};
}  // namespace

std::span<const StartupHook> NavigationHooksBeforeFirstScene() { return kBeforeFirstScene; }
std::span<const StartupHook> NavigationHooksAfterFirstScene() { return {}; }

}  // namespace quorlin
