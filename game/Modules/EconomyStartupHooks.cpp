#include "game/Modules/EconomyStartupHooks.h"

#include <array>

#include "engine/ComponentFactory.h"
#include "game/Modules/Monetization/InAppAdvertisement/AdManager.h"
#include "game/Modules/Monetization/InAppAdvertisement/AdManagerExternalNetworksAdapter.h"
#include "game/Modules/Monetization/InAppPurchasing/IAPHelper.h"
#include "game/Modules/Monetization/InAppPurchasing/IAPPlatformContainer.h"
#include "game/Modules/Monetization/InAppPurchasing/PurchaseRestoreScreen.h"
#include "game/Modules/Monetization/LTVTracker/LTVTracker.h"
#include "game/Modules/Monetization/SkipAd/SkipAdTicketAdapter.h"
#include "game/Modules/Monetization/SkipAd/SkipAdTracker.h"

namespace quorlin {
namespace {
// The components of these modules that templates name.
void RegisterComponentTypes() {
    engine::ComponentFactory::Register<IAPPlatformContainer>("IAPPlatformContainer");
    engine::ComponentFactory::Register<PurchaseRestoreScreen>("PurchaseRestoreScreen");
    engine::ComponentFactory::Register<SkipAdTracker>("SkipAdTracker");
}

// The value tracker subscribes before the ticket adapter, so that a granted
// purchase is recorded before the others hear of it.
constexpr std::array kBeforeFirstScene{
    StartupHook{"EconomyComponentTypes.Register", &RegisterComponentTypes},
    StartupHook{"IAPHelper.AddToInitializer", &IAPHelper::AddToInitializer},
    StartupHook{"LTVTracker.RegisterToEvents", &LTVTracker::RegisterToEvents},
    StartupHook{"AdManager.AddSelf", &AdManager::AddSelf},
    StartupHook{"AdManagerExternalNetworksAdapter.AddSelf", &AdManagerExternalNetworksAdapter::AddSelf},
    StartupHook{"SkipAdTicketAdapter.RegisterToIAPHelper", &SkipAdTicketAdapter::RegisterToIAPHelper},
};
}  // namespace

std::span<const StartupHook> EconomyHooksBeforeFirstScene() { return kBeforeFirstScene; }
std::span<const StartupHook> EconomyHooksAfterFirstScene() { return {}; }

}  // namespace quorlin
