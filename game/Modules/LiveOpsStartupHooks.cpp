/*
 * Registers the components of the fortune wheel, limited time offer, seasonal event and star
 * collection with the component factory, and lists the start-up functions of the last three. The
 * registration is itself a hook, so it happens when the table is run and not during static
 * initialisation. The limited time offer starts in two steps, Init in the first table and LateInit
 * in the second.
 */
#include "game/Modules/LiveOpsStartupHooks.h"

#include <array>

#include "engine/ComponentFactory.h"
#include "game/Modules/Feature/FortuneWheel/FortuneWheelButton.h"
#include "game/Modules/Feature/FortuneWheel/FortuneWheelIntroScreen.h"
#include "game/Modules/Feature/FortuneWheel/FortuneWheelItem.h"
#include "game/Modules/Feature/FortuneWheel/FortuneWheelScreen.h"
#include "game/Modules/Feature/LimitedTimeOffer/LimitedTimeOfferButton.h"
#include "game/Modules/Feature/LimitedTimeOffer/LimitedTimeOfferCard.h"
#include "game/Modules/Feature/LimitedTimeOffer/LimitedTimeOfferHelper.h"
#include "game/Modules/Feature/LimitedTimeOffer/LimitedTimeOfferScreen.h"
#include "game/Modules/Feature/SeasonalEvent/SeasonalEventButton.h"
#include "game/Modules/Feature/SeasonalEvent/SeasonalEventComboEffect.h"
#include "game/Modules/Feature/SeasonalEvent/SeasonalEventGamePlayCombo.h"
#include "game/Modules/Feature/SeasonalEvent/SeasonalEventGamePlayManager.h"
#include "game/Modules/Feature/SeasonalEvent/SeasonalEventHelper.h"
#include "game/Modules/Feature/SeasonalEvent/SeasonalEventScreen.h"
#include "game/Modules/Feature/SeasonalEvent/SeasonalEventScreenItem.h"
#include "game/Modules/Feature/SeasonalEvent/SeasonalEventTimeLimitedGamePlay.h"
#include "game/Modules/Feature/SeasonalEvent/SeasonalPanelVisualUpdater.h"
#include "game/Modules/Feature/StarCollection/StarCollectionBar.h"
#include "game/Modules/Feature/StarCollection/StarCollectionHelper.h"
#include "game/Modules/Feature/StarCollection/StarCollectionIntroScreen.h"
#include "game/Modules/Feature/StarCollection/StarCollectionScreen.h"
#include "game/Modules/Feature/StarCollection/StarCollectionScreenItem.h"
#include "game/Modules/Feature/StarCollection/StarCollectionScreenItemTrigger.h"

namespace quorlin {
namespace {
// The components of these modules that templates name.
void RegisterComponentTypes() {
    // The string is the name a template gives as its "type", and in each of these lines it equals
    // the class name. The two are tied together only here: if a class is renamed, keep the string
    // or change the templates with it.
    engine::ComponentFactory::Register<FortuneWheelButton>("FortuneWheelButton");
    engine::ComponentFactory::Register<FortuneWheelIntroScreen>("FortuneWheelIntroScreen");
    engine::ComponentFactory::Register<FortuneWheelScreen>("FortuneWheelScreen");
    engine::ComponentFactory::Register<FortuneWheelItem>("FortuneWheelItem");
    engine::ComponentFactory::Register<LimitedTimeOfferScreen>("LimitedTimeOfferScreen");
    engine::ComponentFactory::Register<LimitedTimeOfferCard>("LimitedTimeOfferCard");
    engine::ComponentFactory::Register<LimitedTimeOfferButton>("LimitedTimeOfferButton");
    engine::ComponentFactory::Register<SeasonalEventGamePlayManager>("SeasonalEventGamePlayManager");
    engine::ComponentFactory::Register<SeasonalEventTimeLimitedGamePlay>("SeasonalEventTimeLimitedGamePlay");
    engine::ComponentFactory::Register<SeasonalEventGamePlayCombo>("SeasonalEventGamePlayCombo");
    engine::ComponentFactory::Register<SeasonalEventComboEffect>("SeasonalEventComboEffect");
    engine::ComponentFactory::Register<SeasonalPanelVisualUpdater>("SeasonalPanelVisualUpdater");
    engine::ComponentFactory::Register<SeasonalEventScreen>("SeasonalEventScreen");
    engine::ComponentFactory::Register<SeasonalEventScreenItem>("SeasonalEventScreenItem");
    engine::ComponentFactory::Register<SeasonalEventButton>("SeasonalEventButton");
    engine::ComponentFactory::Register<StarCollectionBar>("StarCollectionBar");
    engine::ComponentFactory::Register<StarCollectionIntroScreen>("StarCollectionIntroScreen");
    engine::ComponentFactory::Register<StarCollectionScreen>("StarCollectionScreen");
    engine::ComponentFactory::Register<StarCollectionScreenItem>("StarCollectionScreenItem");
    engine::ComponentFactory::Register<StarCollectionScreenItemTrigger>("StarCollectionScreenItemTrigger");
}

// The component types stand first, so a runner that keeps the table's order has their names
// registered before the helpers below start. StarCollectionHelper has two entries, with Init ahead
// of its registration to the game event hub.
constexpr std::array kBeforeFirstScene{
    StartupHook{"LiveOpsComponentTypes.Register", &RegisterComponentTypes},
    StartupHook{"LimitedTimeOfferHelper.Init", &LimitedTimeOfferHelper::Init},
    StartupHook{"StarCollectionHelper.Init", &StarCollectionHelper::Init},
    StartupHook{"StarCollectionHelper.RegisterToGameEventHub", &StarCollectionHelper::RegisterToGameEventHub},
    StartupHook{"SeasonalEventHelper.Initialize", &SeasonalEventHelper::Initialize},
};
// Work that has to wait for the first scene belongs in this table; the earlier step of the same
// helper is in the table above.
constexpr std::array kAfterFirstScene{
    StartupHook{"LimitedTimeOfferHelper.LateInit", &LimitedTimeOfferHelper::LateInit},
};
}  // namespace

// The span is a view of the constant array: nothing is copied, and the hooks cannot be changed
// through it.
std::span<const StartupHook> LiveOpsHooksBeforeFirstScene() { return kBeforeFirstScene; }
std::span<const StartupHook> LiveOpsHooksAfterFirstScene() { return kAfterFirstScene; }

}  // namespace quorlin
