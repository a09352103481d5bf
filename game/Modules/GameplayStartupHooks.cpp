/*
 * Pairs each gameplay start-up function with a label in one constant table and hands it out as a
 * span, without calling any of them.
 */
#include "game/Modules/GameplayStartupHooks.h"

#include <array>

#include "game/Game/BoardAutomation.h"
#include "game/Game/ChallengeModeAdapter.h"
#include "game/Game/GameplayComponentTypes.h"
#include "game/Modules/Audio/AudioManager.h"
#include "game/Modules/Utility/Level/LevelAddressableHelper.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/Level/LevelSuccessStreakCounter.h"

namespace quorlin {
namespace {
// Entries reach the caller in this order, with the registration of the component types first.
constexpr std::array kBeforeFirstScene{
    StartupHook{"GameplayComponentTypes.Register", &GameplayComponentTypes::Register},
    StartupHook{"BoardAutomation.Register", &BoardAutomation::Register},
    StartupHook{"AudioManager.Init", &AudioManager::Init},
    StartupHook{"LevelHelper.Initialize", &LevelHelper::Initialize},
    StartupHook{"ChallengeModeAdapter.Initialize", &ChallengeModeAdapter::Initialize},
    StartupHook{"LevelSuccessStreakCounter.Init", &LevelSuccessStreakCounter::Init},
    StartupHook{"LevelAddressableHelper.AddToInitializer", &LevelAddressableHelper::AddToInitializer},
};
}  // namespace

std::span<const StartupHook> GameplayHooksBeforeFirstScene() { return kBeforeFirstScene; }
// There is no gameplay hook for the later phase; a loop over the empty span simply runs zero
// times.
std::span<const StartupHook> GameplayHooksAfterFirstScene() { return {}; }

}  // namespace quorlin
