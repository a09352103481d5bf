#include "game/Modules/PresentationStartupHooks.h"

#include <array>

#include "engine/ComponentFactory.h"
#include "game/Modules/Art/CurvedCollect/CurvedCollectParameters.h"
#include "game/Modules/Art/CurvedCollect/CurvedCollectRunner.h"
#include "game/Modules/Art/CurvedCollect2/CurvedCollect2Instance.h"
#include "game/Modules/Art/CurvedCollect2/CurvedCollect2Manager.h"
#include "game/Modules/Art/CurvedCollect2/CurvedCollect2ParametersMono.h"
#include "game/Modules/Art/SpriteLibrary/SpriteUpdater.h"
#include "game/Modules/Art/SpriteLibrary/SpriteUpdaterContainer.h"
#include "game/Modules/UI/ConnectionProblemsScreen.h"
#include "game/Modules/UI/ConnectionProblemsScreenInitial.h"
#include "game/Modules/UI/FadeCanvasMain.h"
#include "game/Modules/UI/LinkOpener.h"
#include "game/Modules/UI/OverlayWarning.h"
#include "game/Modules/UI/PreventClickDrag.h"
#include "game/Modules/UI/RewardScreen/RewardScreen.h"
#include "game/Modules/UI/RewardScreen/RewardScreenItem.h"
#include "game/Modules/UI/Saga/AnimParticleHelper.h"
#include "game/Modules/UI/Saga/MenuPlayButton.h"
#include "game/Modules/UI/Saga/SagaController.h"
#include "game/Modules/UI/Saga/Track.h"
#include "game/Modules/UI/TextCloner.h"
#include "game/Modules/UI/Timer.h"
#include "game/Modules/UI/Tooltip/MultiplierTooltip.h"
#include "game/Modules/UI/Tooltip/RewardTooltip.h"
#include "game/Modules/UI/Tooltip/RewardTooltipItem.h"
#include "game/Modules/UI/Tooltip/TimeLimitedBoosterTooltip.h"
#include "game/Modules/UI/Tooltip/TooltipView.h"
#include "game/Modules/UI/TurnerMain.h"
#include "game/Modules/UI/UISwipeDetector.h"
#include "game/Modules/Utility/Collectible/CoinBarRewardTarget.h"
#include "game/Modules/Utility/Collectible/CurrencyCollectible.h"
#include "game/Modules/Utility/Collectible/GenericRewardTarget.h"
#include "game/Modules/Utility/Collectible/PlayButtonRewardTarget.h"
#include "game/Modules/Utility/EnterGameplay/EnterGameplayHelper.h"
#include "game/Modules/Utility/Inventory/InventoryTracker.h"

namespace quorlin {
namespace {
// The components of these modules that templates name.
void RegisterComponentTypes() {
    engine::ComponentFactory::Register<CurvedCollectParameters>("CurvedCollectParameters");
    engine::ComponentFactory::Register<CurvedCollectRunner>("CurvedCollectRunner");
    engine::ComponentFactory::Register<CurvedCollect2Instance>("CurvedCollect2Instance");
    engine::ComponentFactory::Register<CurvedCollect2ParametersMono>("CurvedCollect2ParametersMono");
    engine::ComponentFactory::Register<SpriteUpdater>("SpriteUpdater");
    engine::ComponentFactory::Register<SpriteUpdaterContainer>("SpriteUpdaterContainer");
    engine::ComponentFactory::Register<GenericRewardTarget>("GenericRewardTarget");
    engine::ComponentFactory::Register<CoinBarRewardTarget>("CoinBarRewardTarget");
    engine::ComponentFactory::Register<PlayButtonRewardTarget>("PlayButtonRewardTarget");
    engine::ComponentFactory::Register<CurrencyCollectible>("CurrencyCollectible");
    engine::ComponentFactory::Register<OverlayWarning>("OverlayWarning");
    engine::ComponentFactory::Register<ConnectionProblemsScreen>("ConnectionProblemsScreen");
    engine::ComponentFactory::Register<ConnectionProblemsScreenInitial>("ConnectionProblemsScreenInitial");
    engine::ComponentFactory::Register<FadeCanvasMain>("FadeCanvasMain");
    engine::ComponentFactory::Register<TurnerMain>("TurnerMain");
    engine::ComponentFactory::Register<LinkOpener>("LinkOpener");
    engine::ComponentFactory::Register<TextCloner>("TextCloner");
    engine::ComponentFactory::Register<Timer>("Timer");
    engine::ComponentFactory::Register<PreventClickDrag>("PreventClickDrag");
    engine::ComponentFactory::Register<RewardScreen>("RewardScreen");
    engine::ComponentFactory::Register<RewardScreenItem>("RewardScreenItem");
    engine::ComponentFactory::Register<TooltipView>("TooltipView");
    engine::ComponentFactory::Register<RewardTooltip>("RewardTooltip");
    engine::ComponentFactory::Register<RewardTooltipItem>("RewardTooltipItem");
    engine::ComponentFactory::Register<MultiplierTooltip>("MultiplierTooltip");
    engine::ComponentFactory::Register<TimeLimitedBoosterTooltip>("TimeLimitedBoosterTooltip");
    // The coin bar's counter.
    engine::ComponentFactory::Register<InventoryTracker>("InventoryTracker");
    engine::ComponentFactory::Register<SagaController>("SagaController");
    engine::ComponentFactory::Register<Track>("Track");
    engine::ComponentFactory::Register<MenuPlayButton>("MenuPlayButton");
    engine::ComponentFactory::Register<AnimParticleHelper>("AnimParticleHelper");
    engine::ComponentFactory::Register<UISwipeDetector>("UISwipeDetector");
}

constexpr std::array kBeforeFirstScene{
    StartupHook{"PresentationComponentTypes.Register", &RegisterComponentTypes},
    StartupHook{"EnterGameplayHelper.Init", &EnterGameplayHelper::Init},
    StartupHook{"CurvedCollect2Manager.Init", &CurvedCollect2Manager::Init},
};
}  // namespace

std::span<const StartupHook> PresentationHooksBeforeFirstScene() { return kBeforeFirstScene; }
std::span<const StartupHook> PresentationHooksAfterFirstScene() { return {}; }

}  // namespace quorlin
