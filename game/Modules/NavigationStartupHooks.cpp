/*
 * Lists the startup steps of the navigation, configuration, consent and update modules as a fixed
 * table of labels and function pointers. Nothing is run here: the two functions at the end only
 * hand out views of the steps, and their caller does the calling. The table goes before the first
 * scene, and there are no steps for after it. Its first entry registers the component types under
 * the names that templates use, ahead of the hooks for scenes and screens.
 */
#include "game/Modules/NavigationStartupHooks.h"

#include <array>

#include "engine/ComponentFactory.h"
#include "game/Modules/GameScenes.h"
#include "game/Modules/UI/NuboButton.h"
#include "game/Modules/UI/OnCompleteScreen.h"
#include "game/Modules/UI/ScreenAutomation.h"
#include "game/Modules/UI/ScreenManager.h"
#include "game/Modules/UI/ScreenSortingFixer.h"
#include "game/Modules/UI/ScreenSortingHandler.h"
#include "game/Modules/Utility/ABTest/ABHelper.h"
#include "game/Modules/Utility/Config/ConfigCacheSystem.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "game/Modules/Utility/Consent/ConsentScreen.h"
#include "game/Modules/Utility/Consent/DoNotSellScreen.h"
#include "game/Modules/Utility/Consent/PrivacySettingsScreen.h"
#include "game/Modules/Utility/ForceUpdate/ForceUpdateInitializer.h"
#include "game/Modules/Utility/ForceUpdate/ForceUpdateScreen.h"
#include "game/Modules/Utility/MenuFlow/DynamicFlowItem.h"
#include "game/Modules/Utility/MenuFlow/MenuFlowManagerBase.h"
#include "game/Modules/Utility/RemoteConfig/FirebaseRemoteConfigInitializer.h"
#include "game/Modules/Utility/RemoteConfig/RemoteConfigHelper.h"
#include "game/Modules/Utility/RemoteContent/RemoteContentSystem.h"
#include "game/Modules/Utility/SceneHandler/SceneHandler.h"
#include "game/Modules/Utility/SceneHandler/SceneTransition.h"
#include "game/Modules/Utility/Splash/LoadingSceneController.h"
#include "game/Modules/Utility/Splash/SplashController.h"

namespace quorlin {
namespace {
// The components of these modules that templates name.
void RegisterComponentTypes() {
    // The string is the key and the template argument is the class, and nothing ties the two
    // together. Renaming a class therefore needs no change to the string, while changing the
    // string breaks the templates that use the old name.
    engine::ComponentFactory::Register<SceneTransition>("SceneTransition");
    engine::ComponentFactory::Register<NuboButton>("NuboButton");
    engine::ComponentFactory::Register<OnCompleteScreen>("OnCompleteScreen");
    engine::ComponentFactory::Register<ScreenSortingHandler>("ScreenSortingHandler");
    engine::ComponentFactory::Register<ScreenSortingFixer>("ScreenSortingFixer");
    engine::ComponentFactory::Register<SplashController>("SplashController");
    engine::ComponentFactory::Register<LoadingSceneController>("LoadingSceneController");
    engine::ComponentFactory::Register<ConsentScreen>("ConsentScreen");
    engine::ComponentFactory::Register<PrivacySettingsScreen>("PrivacySettingsScreen");
    engine::ComponentFactory::Register<DoNotSellScreen>("DoNotSellScreen");
    engine::ComponentFactory::Register<ForceUpdateScreen>("ForceUpdateScreen");
}

// The array's size is deduced from its entries, so a new step needs only a new line. The position
// of that line matters, because the span yields the steps in this order and a step that relies on
// another must stand below it. Being constexpr, the table is complete before any dynamic
// initialisation, so code running early in another translation unit can already read it.
constexpr std::array kBeforeFirstScene{
    StartupHook{"NavigationComponentTypes.Register", &RegisterComponentTypes},
    StartupHook{"GameScenes.Register", &GameScenes::Register},
    StartupHook{"SceneHandler.Init", &SceneHandler::Init},
    StartupHook{"ScreenManager.Init", &ScreenManager::Init},
    StartupHook{"ScreenAutomation.Register", &ScreenAutomation::Register},
    StartupHook{"ConfigSystem.AddToInitializer", &ConfigSystem::AddToInitializer},
    StartupHook{"ConfigCacheSystem.Initialize", &ConfigCacheSystem::Initialize},
    StartupHook{"MenuFlowManagerBase.Initialize", &MenuFlowManagerBase::Initialize},
    // Asks for the country at once; the answer may come before or after the first scene.
    StartupHook{"SplashController.Init", &SplashController::Init},
    StartupHook{"FirebaseRemoteConfigInitializer.AddSelf", &FirebaseRemoteConfigInitializer::AddSelf},
    StartupHook{"RemoteConfigHelper.InitBeforeLoad", &RemoteConfigHelper::InitBeforeLoad},
    StartupHook{"RemoteContentSystem.AddToInitializer", &RemoteContentSystem::AddToInitializer},
    StartupHook{"ABHelper.InitBeforeLoad", &ABHelper::InitBeforeLoad},
    StartupHook{"ForceUpdateInitializer.AddToInitializer", &ForceUpdateInitializer::AddToInitializer},
    StartupHook{"DynamicFlowItem.Init", &DynamicFlowItem::Init},
};
}  // namespace

// The span refers to the table without copying it. This is valid for the whole run because the
// table has static storage; a span over a local array would dangle.
std::span<const StartupHook> NavigationHooksBeforeFirstScene() { return kBeforeFirstScene; }
// An empty span, so a caller that loops over it does nothing and needs no special case.
std::span<const StartupHook> NavigationHooksAfterFirstScene() { return {}; }

}  // namespace quorlin
