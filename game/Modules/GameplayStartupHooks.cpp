#include "game/Modules/GameplayStartupHooks.h"

#include <array>

#include "game/Game/BoardAutomation.h"
#include "game/Game/GameplayComponentTypes.h"
#include "game/Modules/Audio/AudioManager.h"

namespace quorlin {
namespace {
constexpr std::array kBeforeFirstScene{
    StartupHook{"GameplayComponentTypes.Register", &GameplayComponentTypes::Register},
    StartupHook{"BoardAutomation.Register", &BoardAutomation::Register},
    StartupHook{"AudioManager.Init", &AudioManager::Init},
};
}  // namespace

std::span<const StartupHook> GameplayHooksBeforeFirstScene() { return kBeforeFirstScene; }
std::span<const StartupHook> GameplayHooksAfterFirstScene() { return {}; }

}  // namespace quorlin
