#include "game/Modules/PresentationStartupHooks.h"

#include <array>

#include "engine/ComponentFactory.h"
#include "game/Modules/Art/CurvedCollect/CurvedCollectParameters.h"
#include "game/Modules/Art/CurvedCollect/CurvedCollectRunner.h"
#include "game/Modules/Utility/Collectible/CoinBarRewardTarget.h"
#include "game/Modules/Utility/Collectible/CurrencyCollectible.h"
#include "game/Modules/Utility/Collectible/GenericRewardTarget.h"
#include "game/Modules/Utility/Collectible/PlayButtonRewardTarget.h"

namespace quorlin {
namespace {
// The components of these modules that templates name.
void RegisterComponentTypes() {
    engine::ComponentFactory::Register<CurvedCollectParameters>("CurvedCollectParameters");
    engine::ComponentFactory::Register<CurvedCollectRunner>("CurvedCollectRunner");
    engine::ComponentFactory::Register<GenericRewardTarget>("GenericRewardTarget");
    engine::ComponentFactory::Register<CoinBarRewardTarget>("CoinBarRewardTarget");
    engine::ComponentFactory::Register<PlayButtonRewardTarget>("PlayButtonRewardTarget");
    engine::ComponentFactory::Register<CurrencyCollectible>("CurrencyCollectible");
}

constexpr std::array kBeforeFirstScene{
    StartupHook{"PresentationComponentTypes.Register", &RegisterComponentTypes},
};
}  // namespace

std::span<const StartupHook> PresentationHooksBeforeFirstScene() {
    return kBeforeFirstScene;
}
std::span<const StartupHook> PresentationHooksAfterFirstScene() {
    return {};
}

}  // namespace quorlin
