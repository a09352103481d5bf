#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "game/Modules/Monetization/InAppAdvertisement/AdManager.h"
#include "game/Modules/Monetization/InAppAdvertisement/BannerAdHelper.h"
#include "game/Modules/Monetization/InAppAdvertisementAdapter/AdManagerAdapter.h"
#include "game/Modules/Monetization/NoAdBanner/NoAdBannerContainer.h"
#include "game/Modules/Monetization/NoAdBanner/NoAdsButton.h"
#include "game/Modules/Monetization/SpecialOffer/SpecialOfferScreen.h"
#include "game/Modules/UI/NuboButton.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "game/Modules/Utility/Initializer/Initializer.h"
#include "game/Modules/Utility/Inventory/InventoryHelper.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"
#include "game/Modules/Utility/SceneHandler/SceneHandler.h"
#include "sdk/AdMediation/AdMediationSdk.h"
#include "sdk/Attribution/AttributionSdk.h"
#include "sdk/Store/StoreSdk.h"
#include "tests/support/EconomyFixture.h"
#include "tests/support/ScreenProbe.h"

namespace quorlin {
namespace {

using sdk::AdMediationSdk;

// Switches read through the configuration, as a remote document would set them.
struct Switches {
    bool banner = true;
    bool noAdsStructure = true;
};

class BannerTest : public test::EconomyFixture {
protected:
    void SetUp() override { EconomyFixture::SetUp(); }
    // The switches go in front of the built-in values once those are read.
    void Start() {
        Initializer::RegisterInitializationCompleteCallback(InitializableType::Config, [this] {
            ConfigSystem::AddConfigValueProvider([this](ConfigKey key) -> std::optional<std::string> {
                if (key == ConfigKey::BannerEnabled) return switches.banner ? "true" : "false";
                if (key == ConfigKey::NoAdsStructureEnabled) return switches.noAdsStructure ? "true" : "false";
                return std::nullopt;
            });
        });
        ASSERT_TRUE(StartProgram()) << Logs().AllText();
        ASSERT_NE(AdManager::bannerAdHelper(), nullptr);
        unit = AdManager::bannerAdHelper()->UnitId();
        Tick(1);
    }
    void BuyNoAds() {
        Buy(IAPItemType::special_offer_1);
        ASSERT_TRUE(sdk::StoreSdk::IsDialogOpen()) << Logs().AllText();
        ASSERT_TRUE(sdk::StoreSdk::PressBuy());
        Tick(0.5);
    }
    // Configuration values are read again after a scene change.
    void SwitchTo(SceneType type) {
        SceneHandler::LoadScene(type, "test", false);
        for (int i = 0; i < 600 && SceneHandler::IsSceneLoadInProgress(); ++i) TickFrames(1);
        ASSERT_FALSE(SceneHandler::IsSceneLoadInProgress());
    }
    Switches switches;
    std::string unit;
};

// The banner shows with its reserved area lifted by the banner offset; buying
// no-ads hides both at once, tells the screens once, and no refresh brings
// the banner back.
TEST_F(BannerTest, NoAdsBoughtWhileTheBannerShowsHidesItForGood) {
    engine::Screen::SetResolution(1080, 2400);
    Start();
    ASSERT_TRUE(AdMediationSdk::IsBannerShowing(unit)) << Logs().AllText();
    EXPECT_EQ(AdMediationSdk::BannerBackgroundColor(unit), BannerAdHelper::BackgroundColor);
    NoAdBannerContainer* container = AdManager::bannerAdHelper()->Container();
    ASSERT_NE(container, nullptr);
    Tick(0.1);  // the container's start
    EXPECT_TRUE(container->GetGameObject()->ActiveInHierarchy());
    engine::RectTransform* area = container->rectTransform.Get(*container);
    ASSERT_NE(area, nullptr);
    EXPECT_TRUE(area->GetGameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(area->GetAnchoredPosition().y, 189.0f);

    int told = 0;
    auto handle = AdManagerAdapter::SubscribeOnNoAdSuccess([&] { ++told; });
    BuyNoAds();
    EXPECT_EQ(told, 1);
    EXPECT_FALSE(AdMediationSdk::IsBannerShowing(unit));
    EXPECT_FALSE(container->GetGameObject()->ActiveSelf());
    Tick(31);  // the SDK refreshes the banner: the unit shows nothing
    EXPECT_FALSE(AdMediationSdk::IsBannerShowing(unit));
    EXPECT_FALSE(container->GetGameObject()->ActiveSelf());
    EXPECT_EQ(told, 1);
}

TEST_F(BannerTest, NoBannerWithoutTheSwitchOrWithNoAdsAtStart) {
    struct Case {
        const char* name;
        bool banner;
        bool noAds;
    };
    for (const Case& c : {Case{"switch off", false, false}, Case{"no-ads owned", true, true}}) {
        SCOPED_TRACE(c.name);
        switches.banner = c.banner;
        if (c.noAds) InventoryHelper::SetInventoryItem(InventoryItemType::NoAds, 1);
        Start();
        EXPECT_FALSE(AdMediationSdk::IsBannerCreated(unit));
        EXPECT_EQ(AdManager::bannerAdHelper()->Container(), nullptr);
        EXPECT_EQ(engine::GameObject::Find("BannerCanvas"), nullptr);
        InventoryHelper::SetInventoryItem(InventoryItemType::NoAds, 0);
        Restart();
    }
}

// A banner loaded while banners are off (it was created under another
// configuration) keeps its area hidden and is not shown.
TEST_F(BannerTest, ALoadedBannerShowsOnlyWhileBannersAreWanted) {
    Start();
    ASSERT_TRUE(AdMediationSdk::IsBannerShowing(unit));
    switches.banner = false;
    SwitchTo(SceneType::Menu);  // configuration values are stable within a scene
    AdMediationSdk::HideBanner(unit);
    AdManager::bannerAdHelper()->ShowBanner();
    EXPECT_FALSE(AdMediationSdk::IsBannerShowing(unit));
    EXPECT_FALSE(AdManager::bannerAdHelper()->Container()->GetGameObject()->ActiveSelf());
}

// Banner impressions count across runs; milestones reach attribution only.
TEST_F(BannerTest, BannerImpressionMilestonesGoToAttribution) {
    struct Case {
        int before;
        const char* milestone;
    };
    Start();
    for (const Case& c : {Case{649, "banner_imp_650"}, Case{599, nullptr}, Case{999, "banner_imp_1000"}}) {
        SCOPED_TRACE(c.before);
        PersistenceManager::Set(AdManager::PersistedTypes::AdImpressionCountBanner, c.before);
        const size_t sent = sdk::AttributionSdk::SentEvents().size();
        BannerAdHelper::CountImpression();
        EXPECT_EQ(PersistenceManager::Get(AdManager::PersistedTypes::AdImpressionCountBanner), c.before + 1);
        if (c.milestone) {
            ASSERT_EQ(sdk::AttributionSdk::SentEvents().size(), sent + 1);
            EXPECT_EQ(sdk::AttributionSdk::SentEvents().back().name, c.milestone);
            EXPECT_EQ(Count(c.milestone), 0) << "no analytics event for banner milestones";
        } else {
            EXPECT_EQ(sdk::AttributionSdk::SentEvents().size(), sent);
        }
    }
}

// Each banner the SDK displays pays its revenue from the worker thread: the
// count grows on the main thread and the revenue is reported as a banner's.
TEST_F(BannerTest, EachDisplayedBannerIsCountedAndReported) {
    Start();
    ASSERT_TRUE(AdMediationSdk::IsBannerShowing(unit));
    ASSERT_TRUE(AdMediationSdk::WaitForRevenueReports(5));
    Tick(0.1);
    const int first = PersistenceManager::Get(AdManager::PersistedTypes::AdImpressionCountBanner);
    EXPECT_EQ(first, 1);
    Tick(30);  // one refresh
    ASSERT_TRUE(AdMediationSdk::WaitForRevenueReports(5));
    Tick(0.1);
    EXPECT_EQ(PersistenceManager::Get(AdManager::PersistedTypes::AdImpressionCountBanner), 2);
    EXPECT_EQ(Count("ad_impression"), 2);
    EXPECT_TRUE(AdMediationSdk::PressBanner());
}

// The ad SDK is ready before the start's remote configuration arrives: a
// banner that banners off kept from being created then comes with the first
// scene that reads banners on.
TEST_F(BannerTest, BannersSwitchedOnAfterTheSdkWasReadyStartWithTheNextScene) {
    switches.banner = false;
    Start();
    EXPECT_FALSE(AdMediationSdk::IsBannerCreated(unit));
    switches.banner = true;
    SwitchTo(SceneType::Menu);
    Tick(1);
    EXPECT_TRUE(AdMediationSdk::IsBannerShowing(unit)) << Logs().AllText();
    EXPECT_EQ(AdMediationSdk::BannerCreateCount(unit), 1);
    SwitchTo(SceneType::Menu);
    EXPECT_EQ(AdMediationSdk::BannerCreateCount(unit), 1) << "created once";
}

class NoAdsButtonTest : public BannerTest {
protected:
    engine::GameObject* Group() { return engine::Templates::Instantiate("Menu/NoAdsButton"); }
    NoAdsButton* Button(engine::GameObject* group) {
        return group->GetTransform()->Find("NoAdsButton")->GetGameObject()->GetComponent<NoAdsButton>();
    }
    bool Interactable(engine::GameObject* group) {
        return group->GetTransform()->Find("NoAdsButton")->GetGameObject()->GetComponent<NuboButton>()->Interactable();
    }
};

TEST_F(NoAdsButtonTest, TheGroupHidesWhenNoAdsIsBoughtOrTheStructureIsOff) {
    Start();
    engine::GameObject* group = Group();
    Tick(0.1);
    EXPECT_TRUE(group->ActiveSelf());
    BuyNoAds();
    EXPECT_FALSE(group->ActiveSelf());

    InventoryHelper::SetInventoryItem(InventoryItemType::NoAds, 0);
    switches.noAdsStructure = false;
    SwitchTo(SceneType::Menu);
    engine::GameObject* off = Group();
    Tick(0.1);
    EXPECT_FALSE(off->ActiveSelf()) << "hidden even for a player without no-ads";
}

TEST_F(NoAdsButtonTest, FullScreensDisableTheButtonUntilTheyCloseOrTheSceneChanges) {
    Start();
    engine::GameObject* group = Group();
    Tick(0.1);
    NoAdsButton* button = Button(group);
    button->OnScreenOpened(ScreenType::SettingsScreen);
    EXPECT_TRUE(Interactable(group));
    for (ScreenType blocker : NoAdsButton::ButtonBlockerScreens) {
        button->OnScreenOpened(blocker);
        EXPECT_FALSE(Interactable(group));
        button->OnScreenClosed(blocker);
        EXPECT_TRUE(Interactable(group));
    }
    button->OnScreenOpened(ScreenType::SubscriptionScreen);
    button->OnSceneUnload(SceneType::Game);  // a missed close
    EXPECT_TRUE(Interactable(group));
}

// Without subscriptions the press opens the no-ads offer, which blocks the
// button while it is open and gives it back once closed.
TEST_F(NoAdsButtonTest, APressOpensTheOfferOrTheSubscriptionScreen) {
    Start();
    engine::GameObject* group = Group();
    Tick(0.1);
    Button(group)->ShowNoAdsSpecialOffer();
    TickFrames(1);
    auto* offer = test::OpenScreen<SpecialOfferScreen>();
    ASSERT_NE(offer, nullptr) << Logs().AllText();
    EXPECT_EQ(offer->GetName(), "SpecialOffer1");
    EXPECT_FALSE(Interactable(group));
    test::PressButton(test::PartOf(*offer, "Panel/CloseButton"));
    EXPECT_FALSE(offer->isScreenActive);
    EXPECT_TRUE(Interactable(group));
}

}  // namespace
}  // namespace quorlin
