/*
 * Supplies the economy's two start-up hook lists as spans of name and function pairs. The list for
 * the time before the first scene has ten rows and the one for afterwards is empty. Its first row
 * fills the component factory, so the string keys used by templates are bound to their classes
 * before the later rows attach the economy's helpers, trackers and ad managers. Nothing runs when
 * the lists are requested: the functions run only when whoever walks the span calls them, and row
 * order is the order in which they are offered.
 */
#include "game/Modules/EconomyStartupHooks.h"

#include <array>

#include "engine/ComponentFactory.h"
#include "game/Modules/Monetization/EndGameOffer/EndGameOfferScreen.h"
#include "game/Modules/Monetization/EndGameOffer/LevelFailEndGameOfferHelper.h"
#include "game/Modules/Monetization/FreeChest/FreeChestIntroScreen.h"
#include "game/Modules/Monetization/FreeChest/FreeChestScreen.h"
#include "game/Modules/Monetization/FreeChest/ShopFreeChest.h"
#include "game/Modules/Monetization/InAppAdvertisement/AdManager.h"
#include "game/Modules/Monetization/InAppAdvertisement/AdManagerExternalNetworksAdapter.h"
#include "game/Modules/Monetization/InAppAdvertisement/AmazonAdManager.h"
#include "game/Modules/Monetization/InAppAdvertisement/BidFloorManager.h"
#include "game/Modules/Monetization/InAppPurchasing/IAPHelper.h"
#include "game/Modules/Monetization/InAppPurchasing/IAPPlatformContainer.h"
#include "game/Modules/Monetization/InAppPurchasing/PurchaseFailedScreen.h"
#include "game/Modules/Monetization/InAppPurchasing/PurchaseSuccessScreen.h"
#include "game/Modules/Monetization/LTVTracker/LTVTracker.h"
#include "game/Modules/Monetization/Lives/LifeBar.h"
#include "game/Modules/Monetization/Lives/LifeButton.h"
#include "game/Modules/Monetization/Lives/LifeCountTracker.h"
#include "game/Modules/Monetization/Lives/LifeScreen.h"
#include "game/Modules/Monetization/Lives/LifeSystemHelper.h"
#include "game/Modules/Monetization/NoAdBanner/NoAdBannerContainer.h"
#include "game/Modules/Monetization/NoAdBanner/NoAdsButton.h"
#include "game/Modules/Monetization/PreBooster/PreBoosterButton.h"
#include "game/Modules/Monetization/PreBooster/PreBoosterPurchaseScreen.h"
#include "game/Modules/Monetization/PreBooster/PreBoosterScreen.h"
#include "game/Modules/Monetization/Shop/InGameSpecialOfferScreen.h"
#include "game/Modules/Monetization/Shop/ShopItem.h"
#include "game/Modules/Monetization/Shop/ShopRewardLayouts.h"
#include "game/Modules/Monetization/Shop/ShopScreen.h"
#include "game/Modules/Monetization/SkipAd/SkipAdTicketAdapter.h"
#include "game/Modules/Monetization/SkipAd/SkipAdTracker.h"
#include "game/Modules/Monetization/SpecialOffer/SpecialOfferHelper.h"
#include "game/Modules/Monetization/SpecialOffer/SpecialOfferScreen.h"
#include "game/Modules/Monetization/SpecialOffer/SpecialOfferShopItem.h"
#include "game/Modules/Monetization/Subscription/SubscriptionScreen.h"
#include "game/Modules/Monetization/Subscription/SubscriptionShopItem.h"
#include "game/Modules/UI/BoosterPanel/BoosterSlider.h"

namespace quorlin {
namespace {
// The components of these modules that templates name.
void RegisterComponentTypes() {
    // The string is the key a template gives, and the template argument is the class bound to it.
    // The compiler checks the class but not the string, so a misspelled key still builds and
    // leaves the intended name unbound. Renaming a class does not rename its key: change the
    // string only together with the templates that use it.
    engine::ComponentFactory::Register<IAPPlatformContainer>("IAPPlatformContainer");
    engine::ComponentFactory::Register<PurchaseSuccessScreen>("PurchaseSuccessScreen");
    engine::ComponentFactory::Register<PurchaseFailedScreen>("PurchaseFailedScreen");
    engine::ComponentFactory::Register<EndGameOfferScreen>("EndGameOfferScreen");
    // No include is named after this class. Its declaration arrives through one of the headers
    // above, so a header whose own name never appears in this function may still be needed.
    engine::ComponentFactory::Register<EndGameSpecialOfferItem>("EndGameSpecialOfferItem");
    engine::ComponentFactory::Register<LifeScreen>("LifeScreen");
    engine::ComponentFactory::Register<LifeBar>("LifeBar");
    engine::ComponentFactory::Register<LifeButton>("LifeButton");
    engine::ComponentFactory::Register<LifeCountTracker>("LifeCountTracker");
    engine::ComponentFactory::Register<ShopScreen>("ShopScreen");
    engine::ComponentFactory::Register<ShopItem>("ShopItem");
    // From here down to ShopTextItemPositioner the ten classes have no include of their own name
    // either. They depend on the headers above, which matters when the include list is trimmed.
    engine::ComponentFactory::Register<ShopItemButton>("ShopItemButton");
    // ShopButton and ShopButtonHUD are separate keys for separate classes. Swapping the two
    // strings would still compile, but templates would then get the other class.
    engine::ComponentFactory::Register<ShopButton>("ShopButton");
    engine::ComponentFactory::Register<ShopButtonHUD>("ShopButtonHUD");
    engine::ComponentFactory::Register<FreeSkipAdShopItem>("FreeSkipAdShopItem");
    engine::ComponentFactory::Register<ShopBoosterLayout>("ShopBoosterLayout");
    engine::ComponentFactory::Register<ShopBoosterItem>("ShopBoosterItem");
    engine::ComponentFactory::Register<ShopTextItem>("ShopTextItem");
    engine::ComponentFactory::Register<ShopBoosterObjectPositioner>("ShopBoosterObjectPositioner");
    engine::ComponentFactory::Register<ShopTextContainer>("ShopTextContainer");
    engine::ComponentFactory::Register<ShopTextItemPositioner>("ShopTextItemPositioner");
    engine::ComponentFactory::Register<InGameSpecialOfferScreen>("InGameSpecialOfferScreen");
    // SkipAdTracker is bound here as a component, while SkipAdTicketAdapter is attached through
    // the hook table below. LifeCountTracker and LifeSystemHelper are split the same way, so a new
    // class belongs here only if a template names it.
    engine::ComponentFactory::Register<SkipAdTracker>("SkipAdTracker");
    engine::ComponentFactory::Register<NoAdBannerContainer>("NoAdBannerContainer");
    engine::ComponentFactory::Register<NoAdsButton>("NoAdsButton");
    engine::ComponentFactory::Register<ShopFreeChest>("ShopFreeChest");
    engine::ComponentFactory::Register<FreeChestScreen>("FreeChestScreen");
    engine::ComponentFactory::Register<FreeChestIntroScreen>("FreeChestIntroScreen");
    engine::ComponentFactory::Register<SpecialOfferScreen>("SpecialOfferScreen");
    engine::ComponentFactory::Register<SpecialOfferShopItem>("SpecialOfferShopItem");
    engine::ComponentFactory::Register<PreBoosterScreen>("PreBoosterScreen");
    engine::ComponentFactory::Register<PreBoosterButton>("PreBoosterButton");
    engine::ComponentFactory::Register<PreBoosterPurchaseScreen>("PreBoosterPurchaseScreen");
    // Apart from this file's own header, this is the one class here whose game include lies
    // outside the Monetization folder.
    engine::ComponentFactory::Register<BoosterSlider>("BoosterSlider");
    engine::ComponentFactory::Register<SubscriptionScreen>("SubscriptionScreen");
    engine::ComponentFactory::Register<SubscriptionShopItem>("SubscriptionShopItem");
}

// The value tracker subscribes before the ticket adapter, so that a granted
// purchase is recorded before the others hear of it.
constexpr std::array kBeforeFirstScene{
    StartupHook{"EconomyComponentTypes.Register", &RegisterComponentTypes},
    StartupHook{"LifeSystemHelper.AddToInitializer", &LifeSystemHelper::AddToInitializer},
    StartupHook{"IAPHelper.AddToInitializer", &IAPHelper::AddToInitializer},
    StartupHook{"LTVTracker.RegisterToEvents", &LTVTracker::RegisterToEvents},
    StartupHook{"AdManager.AddSelf", &AdManager::AddSelf},
    StartupHook{"AdManagerExternalNetworksAdapter.AddSelf", &AdManagerExternalNetworksAdapter::AddSelf},
    StartupHook{"AmazonAdManager.AddSelf", &AmazonAdManager::AddSelf},
    StartupHook{"BidFloorManager.AddSelf", &BidFloorManager::AddSelf},
    StartupHook{"SkipAdTicketAdapter.RegisterToIAPHelper", &SkipAdTicketAdapter::RegisterToIAPHelper},
    StartupHook{"SpecialOfferHelper.Init", &SpecialOfferHelper::Init},
};
}  // namespace

// The array has static storage, so the span stays valid after the return and nothing is copied.
// Its length is deduced from the rows, so adding a hook needs no count to be updated, only a place
// that respects the order noted above the table.
std::span<const StartupHook> EconomyHooksBeforeFirstScene() { return kBeforeFirstScene; }
// An empty span has size zero, so a loop over it does nothing and callers need no special case.
std::span<const StartupHook> EconomyHooksAfterFirstScene() { return {}; }

}  // namespace quorlin
