/*
 * Gathers the start-up work of the hyper charge, hyperstrike, multiplier and win-streak modules
 * into one table. Each entry pairs a label with a function: the first registers component types
 * with the engine's factory, and the others call the Init or Initialize of a manager or helper.
 * Two accessors expose the hooks as spans, one for the time before the first scene and one for the
 * time after it. Nothing runs until a caller goes through a span and calls the functions.
 */
#include "game/Modules/WinStreakStartupHooks.h"

#include <array>

#include "engine/ComponentFactory.h"
#include "game/Modules/Feature/HyperCharge/DirectionalLightning.h"
#include "game/Modules/Feature/HyperCharge/HyperChargeActivationScreen.h"
#include "game/Modules/Feature/HyperCharge/HyperChargeButton.h"
#include "game/Modules/Feature/HyperCharge/HyperChargeHelper.h"
#include "game/Modules/Feature/HyperCharge/HyperChargeInGameScreen.h"
#include "game/Modules/Feature/HyperCharge/HyperChargeProgressVisual.h"
#include "game/Modules/Feature/HyperCharge/HyperChargeScreen.h"
#include "game/Modules/Feature/HyperCharge/PlayButtonHyperChargeExtension.h"
#include "game/Modules/Feature/Hyperstrike/HyperstrikeActivationScreen.h"
#include "game/Modules/Feature/Hyperstrike/HyperstrikeButton.h"
#include "game/Modules/Feature/Hyperstrike/HyperstrikeHelper.h"
#include "game/Modules/Feature/Hyperstrike/HyperstrikeIngame.h"
#include "game/Modules/Feature/Hyperstrike/HyperstrikeIngameAnimationHelper.h"
#include "game/Modules/Feature/Hyperstrike/HyperstrikeIngameScreen.h"
#include "game/Modules/Feature/Hyperstrike/HyperstrikeScreen.h"
#include "game/Modules/Feature/Hyperstrike/HyperstrikeTooltipScreen.h"
#include "game/Modules/Feature/Hyperstrike/PlayButtonHyperstrikeExtension.h"
#include "game/Modules/Feature/Multiplier/MultiplierCollectible.h"
#include "game/Modules/Feature/Multiplier/MultiplierController.h"
#include "game/Modules/Feature/Multiplier/MultiplierGageVisual.h"
#include "game/Modules/Feature/Multiplier/MultiplierIntroScreen.h"
#include "game/Modules/Feature/Multiplier/MultiplierManager.h"
#include "game/Modules/Feature/Multiplier/MultiplierPopUp.h"
#include "game/Modules/Feature/Multiplier/MultiplierTarget.h"
#include "game/Modules/Feature/Multiplier/X2MultiplierButton.h"
#include "game/Modules/Feature/Multiplier/X2MultiplierVisualUpdater.h"
#include "game/Modules/Feature/WinStreakMultiplier/WinStreakMultiplierBadge.h"
#include "game/Modules/Feature/WinStreakMultiplier/WinStreakMultiplierBar.h"
#include "game/Modules/Feature/WinStreakMultiplier/WinStreakMultiplierManager.h"
#include "game/Modules/Feature/WinStreakMultiplier/WinStreakMultiplierQuitWarning.h"
#include "game/Modules/Feature/WinStreakPreBooster/WinStreakPreBoosterHelper.h"
#include "game/Modules/Feature/WinStreakPreBooster/WinStreakPreBoosterInGame.h"
#include "game/Modules/Feature/WinStreakPreBooster/WinStreakPreBoosterItemVisual.h"
#include "game/Modules/Feature/WinStreakPreBooster/WinStreakPreBoosterPopupVisual.h"
#include "game/Modules/Feature/WinStreakPreBooster/WinStreakPreBoosterScreenTooltip.h"

namespace quorlin {
namespace {
// The components of these modules that templates name.
void RegisterComponentTypes() {
    // The string is the name that ties a template to the class, so it must stay equal to what the
    // templates contain. Renaming a class while its string changes too would leave templates that
    // use the old name without a match.
    engine::ComponentFactory::Register<DirectionalLightning>("DirectionalLightning");
    engine::ComponentFactory::Register<HyperChargeActivationScreen>("HyperChargeActivationScreen");
    engine::ComponentFactory::Register<HyperChargeButton>("HyperChargeButton");
    engine::ComponentFactory::Register<HyperChargeInGameScreen>("HyperChargeInGameScreen");
    engine::ComponentFactory::Register<HyperChargeProgressVisual>("HyperChargeProgressVisual");
    engine::ComponentFactory::Register<HyperChargeScreen>("HyperChargeScreen");
    engine::ComponentFactory::Register<PlayButtonHyperChargeExtension>("PlayButtonHyperChargeExtension");
    // MultiplierManager is not among these types: it takes part through its own Init hook in the
    // table below. The same holds for WinStreakMultiplierManager and for the helpers that have a
    // hook.
    engine::ComponentFactory::Register<MultiplierCollectible>("MultiplierCollectible");
    engine::ComponentFactory::Register<MultiplierController>("MultiplierController");
    engine::ComponentFactory::Register<MultiplierGageVisual>("MultiplierGageVisual");
    engine::ComponentFactory::Register<MultiplierIntroScreen>("MultiplierIntroScreen");
    engine::ComponentFactory::Register<MultiplierPopUp>("MultiplierPopUp");
    engine::ComponentFactory::Register<MultiplierTarget>("MultiplierTarget");
    engine::ComponentFactory::Register<X2MultiplierButton>("X2MultiplierButton");
    engine::ComponentFactory::Register<X2MultiplierVisualUpdater>("X2MultiplierVisualUpdater");
    engine::ComponentFactory::Register<WinStreakMultiplierBadge>("WinStreakMultiplierBadge");
    engine::ComponentFactory::Register<WinStreakMultiplierBar>("WinStreakMultiplierBar");
    engine::ComponentFactory::Register<WinStreakMultiplierQuitWarning>("WinStreakMultiplierQuitWarning");
    engine::ComponentFactory::Register<WinStreakPreBoosterInGame>("WinStreakPreBoosterInGame");
    engine::ComponentFactory::Register<WinStreakPreBoosterItemVisual>("WinStreakPreBoosterItemVisual");
    engine::ComponentFactory::Register<WinStreakPreBoosterPopupVisual>("WinStreakPreBoosterPopupVisual");
    engine::ComponentFactory::Register<WinStreakPreBoosterScreenTooltip>("WinStreakPreBoosterScreenTooltip");
    // Types are registered one by one with an explicit template argument, so a new component that
    // a template names needs its own line in this function.
    engine::ComponentFactory::Register<HyperstrikeActivationScreen>("HyperstrikeActivationScreen");
    engine::ComponentFactory::Register<HyperstrikeButton>("HyperstrikeButton");
    engine::ComponentFactory::Register<HyperstrikeIngame>("HyperstrikeIngame");
    engine::ComponentFactory::Register<HyperstrikeIngameAnimationHelper>("HyperstrikeIngameAnimationHelper");
    engine::ComponentFactory::Register<HyperstrikeIngameScreen>("HyperstrikeIngameScreen");
    engine::ComponentFactory::Register<HyperstrikeScreen>("HyperstrikeScreen");
    engine::ComponentFactory::Register<HyperstrikeTooltipScreen>("HyperstrikeTooltipScreen");
    engine::ComponentFactory::Register<PlayButtonHyperstrikeExtension>("PlayButtonHyperstrikeExtension");
}

// The order of the entries is the order a caller meets in the span. The component types come
// first, so their names are already registered when the feature hooks after them run. The array
// size is deduced from the entries, so a hook can be added without changing a count. Each entry
// must be usable in a constant expression, which is why plain function addresses are used.
constexpr std::array kBeforeFirstScene{
    StartupHook{"WinStreakComponentTypes.Register", &RegisterComponentTypes},
    StartupHook{"MultiplierManager.Init", &MultiplierManager::Init},
    StartupHook{"WinStreakMultiplierManager.Init", &WinStreakMultiplierManager::Init},
    StartupHook{"HyperChargeHelper.Initialize", &HyperChargeHelper::Initialize},
    StartupHook{"WinStreakPreBoosterHelper.Init", &WinStreakPreBoosterHelper::Init},
    StartupHook{"HyperstrikeHelper.Initialize", &HyperstrikeHelper::Initialize},
};
}  // namespace

// The span refers to a namespace-scope array that lives as long as the program, so callers may
// keep it without copying the hooks.
std::span<const StartupHook> WinStreakHooksBeforeFirstScene() { return kBeforeFirstScene; }
// These modules have no work after the first scene, and a loop over the empty span does nothing. A
// hook added here would need an array with static storage, since a span does not own its elements.
std::span<const StartupHook> WinStreakHooksAfterFirstScene() { return {}; }

}  // namespace quorlin
