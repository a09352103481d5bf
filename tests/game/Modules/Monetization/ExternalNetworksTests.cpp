#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "game/Modules/Monetization/InAppAdvertisement/AdManager.h"
#include "game/Modules/Monetization/InAppAdvertisement/AdManagerExternalNetworksAdapter.h"
#include "game/Modules/Monetization/InAppAdvertisement/AmazonAdManager.h"
#include "game/Modules/Monetization/InAppAdvertisement/BidFloorManager.h"
#include "game/Modules/Monetization/InAppAdvertisementAdapter/AdManagerAdapter.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "game/Modules/Utility/Initializer/Initializer.h"
#include "game/Modules/Utility/SDKKeys/SDKKeyManager.h"
#include "sdk/AdMediation/AdMediationSdk.h"
#include "sdk/HeaderBidding/HeaderBiddingSdk.h"
#include "sdk/Store/StoreSdk.h"
#include "tests/support/EconomyFixture.h"

namespace quorlin {
namespace {

using sdk::AdMediationSdk;
using HB = sdk::HeaderBiddingSdk;

std::string Key(SDKSettingsKey key) { return SDKKeyManager::GetValueForKey(key).value_or(""); }

// The program with the header-bidding network switched on or off through the
// configuration, as a remote document would switch it.
class ExternalNetworksTest : public test::EconomyFixture {
protected:
    void Start(bool amazon) {
        Initializer::RegisterInitializationCompleteCallback(InitializableType::Config, [amazon] {
            ConfigSystem::AddConfigValueProvider([amazon](ConfigKey key) -> std::optional<std::string> {
                if (key == ConfigKey::AmazonAdsEnabled) return amazon ? "true" : "false";
                // The bid-floor network is not connected: its switch changes nothing.
                if (key == ConfigKey::BidFloorEnabled) return "true";
                return std::nullopt;
            });
        });
        ASSERT_TRUE(StartProgram()) << Logs().AllText();
    }
    static std::vector<std::string> Slots() {
        std::vector<std::string> slots;
        for (const HB::Request& r : HB::Requests())
            slots.push_back(r.slotId + " " + std::to_string(r.width) + "x" + std::to_string(r.height));
        return slots;
    }
    static bool Ready(ShowAdRequestType type) { return AdManagerAdapter::IsAdReady(type); }
    static bool ReadyBoth() { return Ready(ShowAdRequestType::Rewarded) && Ready(ShowAdRequestType::Interstitial); }
    static std::optional<std::string> Extra(SDKSettingsKey unit, const char* key) {
        return AdMediationSdk::LocalExtraParameter(Key(unit), key);
    }
    void WatchRewarded() {
        std::optional<AdShowResult> result;
        AdManagerAdapter::ShowRewardedAd({"success_coin_multiplier", ""}, [&result](AdShowResult r) { result = r; });
        ASSERT_TRUE(AdMediationSdk::IsShowing());
        Tick(5.2);
        ASSERT_TRUE(AdMediationSdk::PressClose());
        Tick(0.2);
        EXPECT_EQ(result, AdShowResult::Success);
    }
};

TEST_F(ExternalNetworksTest, ALoadAskedBeforeTheAdapterStartedIsNotMade) {
    EXPECT_FALSE(AdManagerExternalNetworksAdapter::TryLoadAd(AdType::Rewarded));
    EXPECT_FALSE(AdManagerExternalNetworksAdapter::TryLoadOnLoadFailed(AdType::Rewarded, "x", {}));
    EXPECT_TRUE(HB::Requests().empty());
    Start(true);
    EXPECT_TRUE(AdManagerExternalNetworksAdapter::IsStarted());
}

// Switched off, every load goes straight to the mediation SDK: no bid is asked.
TEST_F(ExternalNetworksTest, WithoutTheSwitchEveryLoadIsTheDefaultOne) {
    Start(false);
    ASSERT_TRUE(TickUntil(&ReadyBoth, 5));
    WatchRewarded();
    ASSERT_TRUE(TickUntil([] { return Ready(ShowAdRequestType::Rewarded); }, 5));
    EXPECT_TRUE(HB::Requests().empty());
    EXPECT_FALSE(HB::IsInitialized());
    EXPECT_FALSE(Extra(SDKSettingsKey::RewardedID, AmazonAdManager::kResponseKey));
}

// Switched on, the adapter's start asks for a banner, an interstitial and a
// rewarded bid; each unit loads once its bid is attached. The rewarded load
// after a watched advertisement asks no bid.
TEST_F(ExternalNetworksTest, TheFirstLoadsOfARunCarryABidAndLaterOnesDoNot) {
    Start(true);
    EXPECT_TRUE(HB::IsInitialized());
    EXPECT_EQ(HB::AppId(), Key(SDKSettingsKey::AmazonAppID));
    EXPECT_TRUE(HB::IsServedByMediation());
    const std::vector<std::string> first{Key(SDKSettingsKey::AmazonBannerAdID) + " 320x50",
                                         Key(SDKSettingsKey::AmazonInterAdID) + " 320x480",
                                         Key(SDKSettingsKey::AmazonRewardedAdID) + " 320x480"};
    EXPECT_EQ(Slots(), first);
    ASSERT_TRUE(TickUntil(&ReadyBoth, 5));
    for (SDKSettingsKey unit : {SDKSettingsKey::RewardedID, SDKSettingsKey::InterstitialID, SDKSettingsKey::BannerID}) {
        const auto bid = Extra(unit, AmazonAdManager::kResponseKey);
        ASSERT_TRUE(bid) << static_cast<int>(unit);
        EXPECT_NE(bid->find("\"bid\""), std::string::npos);
        EXPECT_FALSE(Extra(unit, AmazonAdManager::kErrorKey));
    }
    EXPECT_TRUE(AdMediationSdk::IsBannerCreated(Key(SDKSettingsKey::BannerID))) << "created with its bid attached";
    EXPECT_EQ(AdMediationSdk::BannerBackgroundColor(Key(SDKSettingsKey::BannerID)),
              (std::array<float, 4>{0.25f, 0.35f, 0.63f, 1.0f}));

    WatchRewarded();
    ASSERT_TRUE(TickUntil([] { return Ready(ShowAdRequestType::Rewarded); }, 5));
    EXPECT_EQ(Slots(), first) << "the second rewarded load goes straight to the mediation SDK";
    // The same holds for interstitials: a second load of the run asks no bid.
    EXPECT_FALSE(AmazonAdManager::LoadInterstitialAd());
    EXPECT_FALSE(AmazonAdManager::LoadRewardedAd());
    // Banners ask every time.
    EXPECT_TRUE(AmazonAdManager::LoadBanner());
    EXPECT_EQ(HB::Requests().size(), first.size() + 1);
}

// A bid that fails, and one that never answers, still load the unit: with the
// error attached, the lost one once its time-out has passed.
TEST_F(ExternalNetworksTest, AFailedOrLostBidStillLoadsTheUnitWithTheError) {
    struct Case {
        HB::Answer answer;
        double readyBy;        // the unit is loaded within this many seconds
        double notReadyUntil;  // and not before
        const char* error;
    };
    bool first = true;
    for (const Case c : {Case{HB::Answer::Error, 2, 0, "no bid"},
                         Case{HB::Answer::None, 2.5, AmazonAdManager::kBidTimeoutSeconds - 0.5, "timed out"}}) {
        SCOPED_TRACE(c.error);
        if (!first) Restart();
        first = false;
        HB::SetAnswer(c.answer);
        Start(true);
        if (c.notReadyUntil > 0) {
            Tick(c.notReadyUntil);
            EXPECT_FALSE(Ready(ShowAdRequestType::Rewarded)) << "the unit waits for its bid";
            EXPECT_FALSE(Extra(SDKSettingsKey::RewardedID, AmazonAdManager::kErrorKey));
        }
        ASSERT_TRUE(TickUntil([] { return Ready(ShowAdRequestType::Rewarded); }, c.readyBy)) << Logs().AllText();
        const auto error = Extra(SDKSettingsKey::RewardedID, AmazonAdManager::kErrorKey);
        ASSERT_TRUE(error);
        EXPECT_NE(error->find(c.error), std::string::npos) << *error;
        EXPECT_FALSE(Extra(SDKSettingsKey::RewardedID, AmazonAdManager::kResponseKey));
        EXPECT_TRUE(AdMediationSdk::IsBannerCreated(Key(SDKSettingsKey::BannerID)));
    }
}

// On a tablet the banner bid is the large one; with no-ads the adapter's
// start asks only the rewarded bid.
TEST_F(ExternalNetworksTest, ATabletAsksTheLargeBannerAndNoAdsOnlyTheRewardedBid) {
    AdMediationSdk::SetTablet(true);
    Start(true);
    ASSERT_FALSE(HB::Requests().empty());
    EXPECT_EQ(Slots().front(), Key(SDKSettingsKey::AmazonBigBannerAdID) + " 728x90");
    EXPECT_EQ(HB::Requests().front().kind, HB::AdKind::Banner);
    Buy(IAPItemType::special_offer_1);
    ASSERT_TRUE(sdk::StoreSdk::IsDialogOpen()) << Logs().AllText();
    ASSERT_TRUE(sdk::StoreSdk::PressBuy());
    Tick(0.5);
    ASSERT_TRUE(AdManagerAdapter::IsNoAd());
    Restart();
    Start(true);
    EXPECT_EQ(Slots(), std::vector<std::string>{Key(SDKSettingsKey::AmazonRewardedAdID) + " 320x480"});
}

// The bid-floor network is kept unconnected: it steps down its floors after
// failures and names the unit that loaded, but nothing registers it.
TEST_F(ExternalNetworksTest, TheBidFloorsStepDownAndTheLoadedUnitIsShownNext) {
    using T = BidFloorManager::BidFloorType;
    Start(false);
    EXPECT_NE(BidFloorManager::UnitId(T::High), BidFloorManager::UnitId(T::Low));
    EXPECT_EQ(BidFloorManager::CurrentFloor(), T::High);
    EXPECT_FALSE(BidFloorManager::UnitToShow());
    EXPECT_TRUE(BidFloorManager::OnFloorLoadFailed(T::High));
    EXPECT_EQ(BidFloorManager::CurrentFloor(), T::Medium);
    EXPECT_TRUE(BidFloorManager::OnFloorLoadFailed(T::Medium));
    EXPECT_EQ(BidFloorManager::CurrentFloor(), T::Low);
    EXPECT_FALSE(BidFloorManager::OnFloorLoadFailed(T::Low)) << "no floor below the lowest";
    EXPECT_EQ(BidFloorManager::CurrentFloor(), T::High);
    BidFloorManager::OnFloorLoaded(T::Medium);
    EXPECT_EQ(BidFloorManager::UnitToShow(), BidFloorManager::UnitId(T::Medium));
    BidFloorManager::OnShown();
    EXPECT_FALSE(BidFloorManager::UnitToShow());
    BidFloorManager::DisableAutoRetries();
    for (T t : {T::High, T::Medium, T::Low})
        EXPECT_EQ(AdMediationSdk::LocalExtraParameter(BidFloorManager::UnitId(t), "disable_auto_retries"), "true");
}

}  // namespace
}  // namespace quorlin
