/*
 * Drives the started program through AdManagerAdapter against an ad SDK whose fill, display
 * failures and start delay the tests control. The main fixture starts the program and waits until
 * both formats are loaded. A test then requests an ad, moves time forward with ticks, closes the
 * ad and reads the answer from the shared `result`. Side effects are read from persisted counters,
 * analytics events and attribution events. Showing an ad restarts the interval and uses up the
 * loaded ad, so tests that show several set the interval and wait for loading again. The start
 * tests launch the program themselves, because the SDK must be configured first.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "game/Modules/Monetization/InAppAdvertisement/AdIntervalCounter.h"
#include "game/Modules/Monetization/InAppAdvertisement/AdManager.h"
#include "game/Modules/Monetization/InAppAdvertisement/AdUnitHelper.h"
#include "game/Modules/Monetization/InAppAdvertisement/InterstitialAdHelper.h"
#include "game/Modules/Monetization/InAppAdvertisement/RewardedAdHelper.h"
#include "game/Modules/Monetization/InAppAdvertisementAdapter/AdManagerAdapter.h"
#include "game/Modules/Monetization/LTVTracker/LTVTracker.h"
#include "game/Modules/UI/NuboButton.h"
#include "game/Modules/UI/OverlayWarning.h"
#include "game/Modules/UI/OverlayWarningHelper.h"
#include "game/Modules/Utility/GameEventHub/GameEventHubHelper.h"
#include "game/Modules/Utility/Initializer/Initializer.h"
#include "game/Modules/Utility/Inventory/InventoryHelper.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"
#include "sdk/AdMediation/AdMediationSdk.h"
#include "sdk/Attribution/AttributionSdk.h"
#include "tests/support/EconomyFixture.h"

namespace quorlin {
namespace {

using sdk::AdMediationSdk;
using P = AdManager::PersistedTypes;

// A missing parameter becomes a readable text, so a comparison fails with a clear message instead
// of dereferencing null.
std::string Param(const test::RecordingAnalyticsPlatform::Event& e, const char* key) {
    const ParamValue* v = e.parameters.TryGet(key);
    return v ? v->ToString() : "<absent>";
}

// Searches everything sent so far, so a name once sent stays found; cases that share a test need
// different names.
bool Sent(const std::string& name) {
    for (const auto& e : sdk::AttributionSdk::SentEvents())
        if (e.name == name) return true;
    return false;
}

class AdvertisingTest : public test::EconomyFixture {
protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        ASSERT_TRUE(StartProgram()) << Logs().AllText();
        ASSERT_TRUE(LoadedBoth()) << Logs().AllText();
    }
    // Waiting moves the game clock, so the ad interval grows here as well.
    bool LoadedBoth() {
        return TickUntil(
            [] {
                return AdManagerAdapter::IsAdReady(ShowAdRequestType::Rewarded) &&
                       AdManagerAdapter::IsAdReady(ShowAdRequestType::Interstitial);
            },
            5);
    }
    // Asks for an advertisement; the answer lands in `result`.
    void Rewarded(const std::string& placement = "success_coin_multiplier") {
        // Cleared before the request, because a refusal is answered inside the call; clearing
        // afterwards would erase that answer.
        result.reset();
        AdManagerAdapter::ShowRewardedAd({placement, "c"}, [this](AdShowResult r) {
            // Catches a second answer to the same request, such as one at the end of the countdown
            // and another at the close.
            EXPECT_FALSE(result.has_value()) << "a request is answered once";
            result = r;
        });
    }
    void Interstitial(const std::string& placement = "success") {
        result.reset();
        AdManagerAdapter::ShowInterstitialAd({placement, ""}, [this](AdShowResult r) {
            EXPECT_FALSE(result.has_value()) << "a request is answered once";
            result = r;
        });
    }
    // Watches the advertisement on screen to its end and closes it.
    void WatchAndClose() {
        // The countdown lasts five seconds, so 5.2 s passes its end, and 0.2 s more lets the close
        // be handled. The whole helper takes 5.4 s, which tests that measure the interval must
        // subtract.
        ASSERT_TRUE(AdMediationSdk::IsShowing());
        Tick(5.2);
        ASSERT_TRUE(AdMediationSdk::PressClose());
        Tick(0.2);
    }
    // Overwrites the elapsed quiet time directly, which spares long waits. A shown ad sets it
    // back, so the value holds for one shown ad only.
    void SetInterval(float seconds) {
        engine::GameObject::Find("Ad Interval Counter")->GetComponent<AdIntervalCounter>()->interstitialInterval =
            seconds;
    }
    // Sends level events straight to the hub, so a test can order failures, retries and wins
    // without playing a level.
    static void Hub(GameEventType type) {
        GameEventHubHelper::TriggerEvent(type, nullptr, std::nullopt, std::nullopt, false);
    }
    static int Tickets() { return InventoryHelper::GetInventoryItem(InventoryItemType::SkipAdTicket); }
    // A toast object that exists but is hidden counts as no toast.
    static std::string Toast() {
        const OverlayWarning* toast = OverlayWarningHelper::GetOverlayWarning();
        return toast && toast->GetGameObject()->ActiveInHierarchy() ? toast->GetText() : "";
    }

    // Empty means not answered yet, which is different from Failed.
    std::optional<AdShowResult> result;
};

TEST_F(AdvertisingTest, ARewardedAdWatchedToTheEndPaysOnceAndBlocksButtonsMeanwhile) {
    const int before = PersistenceManager::Get(P::AdImpressionCountRewarded);
    // Starts high so that the drop below one second after the request proves a restart.
    SetInterval(100);
    Rewarded();
    EXPECT_FALSE(result);
    EXPECT_EQ(NuboButton::InputBlockers(), (std::vector<std::string>{"Rewarded"}));
    EXPECT_LT(AdManager::GetCurrentAdInterval(), 1) << "a shown advertisement restarts the interval";
    auto* countdown = engine::GameObject::Find("AdOverlay")->GetTransform()->Find("Countdown");
    Tick(1.1);
    // 1.1 s into a five-second countdown the display has gone from 5 to 4. The next 4.1 s bring
    // the total to 5.2 s, just past the end.
    EXPECT_EQ(countdown->GetGameObject()->GetComponent<engine::Text>()->GetText(), "4");
    Tick(4.1);
    EXPECT_EQ(result, AdShowResult::Success) << "paid at the end of the countdown";
    EXPECT_TRUE(AdMediationSdk::IsShowing()) << "and still on screen until closed";
    AdMediationSdk::PressClose();
    Tick(0.2);
    EXPECT_EQ(result, AdShowResult::Success);
    EXPECT_TRUE(NuboButton::InputBlockers().empty());
    EXPECT_EQ(PersistenceManager::Get(P::AdImpressionCountRewarded), before + 1);
    const auto* start = analytics->Last("ad_start");
    const auto* show = analytics->Last("ad_show");
    ASSERT_TRUE(start && show);
    // The shared identifier ties the start and show events to the same ad.
    EXPECT_EQ(start->parameters.TryGet("ad_guid")->ToString(), show->parameters.TryGet("ad_guid")->ToString());
    EXPECT_EQ(show->parameters.TryGet("trigger_id")->ToString(), "success_coin_multiplier");
    EXPECT_EQ(show->parameters.TryGet("ad_name")->ToString(), "rewarded");
    EXPECT_EQ(show->parameters.TryGet("custom")->ToString(), "c");
    // The revenue of this single impression, added to the stored total.
    EXPECT_FLOAT_EQ(PersistenceManager::Get(LTVTracker::PersistenceTypes::adsLTV), 0.012f);
    EXPECT_TRUE(LoadedBoth()) << "a new advertisement is loaded after the close";
}

TEST_F(AdvertisingTest, ARewardedAdClosedEarlyEarnsNothing) {
    Rewarded("side_skip");
    // Two seconds is well short of the five-second countdown, so the close comes before the
    // reward.
    Tick(2);
    AdMediationSdk::PressClose();
    Tick(0.2);
    EXPECT_EQ(result, AdShowResult::Failed);
    EXPECT_TRUE(NuboButton::InputBlockers().empty());
    // The ad was on screen, yet no `ad_show` is sent: a rewarded ad has to be watched to the end
    // for that event.
    EXPECT_EQ(Count("ad_show"), 0);
}

TEST_F(AdvertisingTest, WithoutALoadedAdTheRequestFailsWithTheToast) {
    // Turning fill off also drops the ads that are already loaded, within the next tick.
    AdMediationSdk::SetFill(false);
    Tick(0.2);
    ASSERT_FALSE(AdManagerAdapter::IsAdReady(ShowAdRequestType::Rewarded));
    Rewarded();
    EXPECT_EQ(result, AdShowResult::Failed);
    EXPECT_EQ(Toast(), "Ad not loaded yet");
    EXPECT_TRUE(NuboButton::InputBlockers().empty());
    EXPECT_EQ(analytics->Last("ad_start_failed")->parameters.TryGet("trigger_id")->ToString(),
              "success_coin_multiplier");
    AdMediationSdk::SetFill(true);
    // The first retry waits 2 s and its load takes 0.5 s, which fits in the five-second limit.
    EXPECT_TRUE(LoadedBoth()) << "the next retry fills again";
}

TEST_F(AdvertisingTest, ADisplayFailureAnswersFailedAndReleasesTheButtons) {
    for (const bool rewarded : {true, false}) {
        SCOPED_TRACE(rewarded ? "rewarded" : "interstitial");
        // Level and interval are set so that pacing cannot refuse the interstitial; a refusal
        // would also answer Failed and hide a missing display failure.
        LevelHelper::SetLevelIndex(12);
        SetInterval(100);
        AdMediationSdk::FailNextDisplay();
        rewarded ? Rewarded() : Interstitial();
        // A display failure is reported on a later frame, unlike a pacing refusal, which is
        // answered inside the call.
        EXPECT_FALSE(result);
        Tick(0.2);
        EXPECT_EQ(result, AdShowResult::Failed);
        EXPECT_TRUE(NuboButton::InputBlockers().empty());
        EXPECT_FALSE(AdMediationSdk::IsShowing());
        EXPECT_TRUE(LoadedBoth()) << "a new load follows the failure";
    }
}

// The same test runs in both kinds of build: the persisted switch takes effect in one and is
// ignored in the other.
TEST_F(AdvertisingTest, TheTestSwitchAnswersSuccessAtOnceOnlyInADevelopmentBuild) {
    PersistenceManager::Set(P::RewardedTestAutoSuccess, true);
    Rewarded();
    if (engine::Application::IsDevelopmentBuild()) {
        EXPECT_EQ(result, AdShowResult::Success);
        EXPECT_FALSE(AdMediationSdk::IsShowing());
        EXPECT_TRUE(NuboButton::InputBlockers().empty());
    } else {
        EXPECT_FALSE(result);
        EXPECT_TRUE(AdMediationSdk::IsShowing()) << "a release shows the advertisement";
    }
}

// Pacing: no-ads, the quiet time since the last advertisement started, and
// the level the player is on.
TEST_F(AdvertisingTest, InterstitialsArePacedByNoAdsTheIntervalAndTheLevel) {
    struct Case {
        const char* name;
        int level;
        float interval;
        bool noAds;
        bool shown;
    };
    // Each refused row breaks one condition only. Level index 9 is refused and 10 passes, while
    // 44.9 s is refused and 45 s passes, so the level bound is exclusive and the time bound
    // inclusive.
    const Case cases[] = {
        {"at FirstInterLevel", 9, 100, false, false},
        {"above FirstInterLevel", 10, 100, false, true},
        {"sooner than InterstitialFrequency", 10, 44.9f, false, false},
        {"right at InterstitialFrequency", 10, 45, false, true},
        {"with no-ads", 30, 100, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelHelper::SetLevelIndex(c.level);
        InventoryHelper::SetInventoryItem(InventoryItemType::NoAds, c.noAds ? 1 : 0);
        // No frame may run between this and the request, or 44.9 s would drift towards 45 and the
        // refused row could pass.
        SetInterval(c.interval);
        Interstitial();
        EXPECT_EQ(AdMediationSdk::IsShowing(), c.shown);
        if (!c.shown) {
            EXPECT_EQ(result, AdShowResult::Failed);
            continue;
        }
        EXPECT_FALSE(result) << "answered when closed";
        AdMediationSdk::PressClose();
        Tick(0.2);
        EXPECT_EQ(result, AdShowResult::Success);
        // Without a loaded ad, the next row could be refused for lack of an ad and not by pacing.
        ASSERT_TRUE(LoadedBoth());
    }
    EXPECT_EQ(Count("ad_start_failed"), 0) << "pacing refusals send nothing";
    // Two rows show an ad: the one above the level bound and the one at exactly 45 s.
    EXPECT_EQ(InterstitialAdHelper::GetActiveSessionShownAdCount(), 2);
}

TEST_F(AdvertisingTest, ARewardedAdRestartsTheQuietTimeOfInterstitials) {
    LevelHelper::SetLevelIndex(20);
    // With 100 s already elapsed, an interstitial would be allowed unless the rewarded ad restarts
    // the interval.
    SetInterval(100);
    Rewarded();
    WatchAndClose();
    // Watching and closing took 5.4 s, so 24.6 s more makes 30 s since the start, below the 45 s
    // needed. The 16 s that follow make it 46 s.
    Tick(30 - 5.4);
    Interstitial();
    EXPECT_EQ(result, AdShowResult::Failed) << "30 s after the rewarded one started";
    Tick(16);
    Interstitial();
    EXPECT_TRUE(AdMediationSdk::IsShowing()) << "46 s after it";
}

// After a failed level at most one interstitial until the level is won; the
// count goes up even when no advertisement turns out to be ready.
TEST_F(AdvertisingTest, AfterAFailureInterstitialsAreCappedUntilTheLevelIsWon) {
    LevelHelper::SetLevelIndex(15);
    // The interval is refilled each time, so a refusal can come only from the cap or from a
    // missing ad. A shown ad is closed and replaced, ready for the next call.
    auto request = [&] {
        SetInterval(100);
        Interstitial("fail_retry");
        const bool shown = AdMediationSdk::IsShowing();
        if (shown) {
            AdMediationSdk::PressClose();
            Tick(0.2);
            LoadedBoth();
        }
        return shown;
    };
    Hub(GameEventType::LevelFail);
    EXPECT_TRUE(request());
    // The retry ends the pending failure but does not clear the count, so the next failure is
    // refused at once.
    Hub(GameEventType::LevelStart);  // the retry
    EXPECT_TRUE(request()) << "no failure pending: never capped";
    Hub(GameEventType::LevelFail);
    EXPECT_FALSE(request());
    EXPECT_EQ(result, AdShowResult::Failed);
    // The win clears the count, and the new failure starts again with one interstitial allowed.
    Hub(GameEventType::LevelSuccess);
    Hub(GameEventType::LevelFail);
    AdMediationSdk::SetFill(false);
    Tick(0.2);
    EXPECT_FALSE(request()) << "nothing loaded";
    // Tells the two refusals apart: a missing ad sends this event, while the capped request before
    // it sent nothing.
    EXPECT_EQ(Count("ad_start_failed"), 1);
    AdMediationSdk::SetFill(true);
    // An ad must be ready here, so that the refusal below can come only from the cap.
    ASSERT_TRUE(TickUntil([] { return AdManagerAdapter::IsAdReady(ShowAdRequestType::Interstitial); }, 10));
    EXPECT_FALSE(request()) << "the failed try counted";
}

TEST_F(AdvertisingTest, ImpressionMilestonesAreSentAtTheirCounts) {
    struct Case {
        bool rewarded;
        int count;  // the count the impression reaches
        bool milestone;
    };
    // The two formats have separate lists: 35 is a milestone for rewarded ads but not for
    // interstitials, and 40 the other way round.
    const Case cases[] = {{false, 13, false}, {false, 15, true}, {false, 35, false}, {false, 40, true},
                          {true, 35, true},   {true, 40, false}, {true, 45, true}};
    LevelHelper::SetLevelIndex(30);
    for (const Case& c : cases) {
        const std::string name = (c.rewarded ? "rew_imp_" : "int_imp_") + std::to_string(c.count);
        SCOPED_TRACE(name);
        // Stores one less than the target so that a single real impression reaches it: 14 becomes
        // 15 and sends `int_imp_15`.
        PersistenceManager::Set(c.rewarded ? P::AdImpressionCountRewarded : P::AdImpressionCountInterstitial,
                                c.count - 1);
        SetInterval(100);
        c.rewarded ? Rewarded() : Interstitial();
        WatchAndClose();
        ASSERT_EQ(result, AdShowResult::Success);
        EXPECT_EQ(Sent(name), c.milestone);
        // These milestones go to analytics as well as to attribution, once each.
        EXPECT_EQ(Count(name), c.milestone ? 1 : 0);
        ASSERT_TRUE(LoadedBoth());
    }
}

TEST_F(AdvertisingTest, FailedLoadsAreRetriedWithGrowingPauses) {
    std::vector<double> failures;
    AdMediationSdk::SetFill(false);
    Tick(0.1);  // the loaded ads expire: the first failures
    // The rewarded unit's failed loads from the second on, with their times.
    size_t seen = analytics->events.size();
    // The eight failures need about 258 s: 2.5 s to the first one recorded, then 4.5, 8.5, 16.5,
    // 32.5 and three times 64.5. The frame limit of 300 times 60 ends the loop if retries stop.
    for (int i = 0; i < 60 * 300 && failures.size() < 8; ++i) {
        TickFrames(1);
        // One frame can add several events, so the position advances through all the new ones.
        for (; seen < analytics->events.size(); ++seen) {
            const auto& e = analytics->events[seen];
            // Loads of other ad types share this list and would break up the measured gaps.
            if (e.name == "ad_load" && Param(e, "ad_type") == "rewarded") {
                EXPECT_EQ(Param(e, "status"), "fail");
                EXPECT_EQ(Param(e, "error_code"), "NoFill");
                failures.push_back(engine::Clock::UnscaledTime());
            }
        }
    }
    ASSERT_EQ(failures.size(), 8u);
    // Each retry waits its pause, then the load itself takes half a second.
    const double pauses[] = {4, 8, 16, 32, 64, 64, 64};
    for (size_t i = 0; i + 1 < failures.size(); ++i)
        EXPECT_NEAR(failures[i + 1] - failures[i], pauses[i] + 0.5, 0.05) << "after failure " << i + 2;
    // The first failure plus the eight recorded ones.
    EXPECT_EQ(AdManager::rewardedAdHelper()->RetryAttempt(), 9);
    AdMediationSdk::SetFill(true);
    // A pause of 64 s may have just begun, and with the load it takes 64.5 s, so the limit has to
    // be above that.
    ASSERT_TRUE(TickUntil([] { return AdManagerAdapter::IsAdReady(ShowAdRequestType::Rewarded); }, 70));
    EXPECT_EQ(AdManager::rewardedAdHelper()->RetryAttempt(), 0) << "a load restarts the pauses";
    EXPECT_EQ(AdUnitHelper::RetryDelaySeconds(1), 2);
    EXPECT_EQ(AdUnitHelper::RetryDelaySeconds(6), 64);
    // The cap also holds for large attempt numbers, where doubling alone would overflow a 32-bit
    // integer.
    EXPECT_EQ(AdUnitHelper::RetryDelaySeconds(40), 64);
}

TEST_F(AdvertisingTest, AHeldTicketStandsInForTheAd) {
    InventoryHelper::SetInventoryItem(InventoryItemType::SkipAdTicket, 1);
    const size_t events = analytics->events.size();
    // A high value makes a restart visible: the check after the answer would find a small number
    // if the ticket had counted as a shown ad.
    SetInterval(100);
    Rewarded("side_skip");
    EXPECT_FALSE(AdMediationSdk::IsShowing()) << "a loaded ad is not shown";
    EXPECT_TRUE(NuboButton::InputBlockers().empty()) << "no input is blocked";
    // A separate variable, because the helper would clear `result` while the first request is
    // still waiting for its answer.
    std::optional<AdShowResult> second;
    AdManagerAdapter::ShowRewardedAd({"side_skip", ""}, [&](AdShowResult r) { second = r; });
    EXPECT_EQ(second, AdShowResult::Failed) << "the placement is busy with its ticket";
    Tick(0.02);
    EXPECT_EQ(Tickets(), 0) << "spent at 0.01 s";
    // The spend event joins the placement and the caller's custom text with a comma.
    EXPECT_EQ(Param(*analytics->Last("inventory_spend"), "custom"), "side_skip,c");
    // The ticks add up to 1.12 s here, just before the answer at 1.16 s, and to 1.22 s after the
    // next one.
    Tick(1.1);
    EXPECT_FALSE(result);
    Tick(0.1);
    EXPECT_EQ(result, AdShowResult::Skipped) << "answered at 1.16 s";
    EXPECT_GT(AdManager::GetCurrentAdInterval(), 1) << "the quiet time goes on";
    // Looks only at events sent since the request. `rfind` from position 0 returns 0 exactly when
    // the name begins with `ad_`, so no such event may accompany a ticket.
    for (size_t i = events; i < analytics->events.size(); ++i)
        EXPECT_NE(analytics->events[i].name.rfind("ad_", 0), 0u) << analytics->events[i].name;
    Rewarded("side_skip");
    EXPECT_TRUE(AdMediationSdk::IsShowing()) << "no ticket left: the ad plays";
}

TEST_F(AdvertisingTest, ATicketGoneBeforeItIsSpentEarnsNothing) {
    InventoryHelper::SetInventoryItem(InventoryItemType::SkipAdTicket, 1);
    Rewarded("swap_ad");
    // No frame has run since the request, so the ticket disappears before the spend at 0.01 s.
    // Holding one at the time of the request is not enough to be paid.
    InventoryHelper::SetInventoryItem(InventoryItemType::SkipAdTicket, 0);
    Tick(1.3);
    EXPECT_EQ(result, AdShowResult::Failed);
}

// The SDK's revenue callback runs on its own thread: the attribution report
// is made there, the analytics events reach the main thread.
TEST_F(AdvertisingTest, RevenueReportedFromTheWorkerThreadReachesAttributionAndAnalytics) {
    Rewarded();
    // Waits for the worker without running a frame, so the attribution report checked next cannot
    // depend on the main thread.
    ASSERT_TRUE(AdMediationSdk::WaitForRevenueReports(5));
    const auto reports = sdk::AttributionSdk::AdRevenueReports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_DOUBLE_EQ(reports[0].revenue, 0.012);
    EXPECT_EQ(reports[0].currency, "USD");
    EXPECT_EQ(reports[0].mediationNetwork, AdManager::MediationPlatform);
    EXPECT_EQ(reports[0].additionalParameters.at("ad_unit"), "placeholder-RewardedID");
    EXPECT_EQ(reports[0].additionalParameters.at("ad_type"), "Rewarded");
    EXPECT_EQ(reports[0].additionalParameters.at("placement"), "success_coin_multiplier");
    // The analytics events are handed over to the main thread and need a frame to arrive.
    TickFrames(1);
    ASSERT_EQ(Count("ad_impression"), 1);
    ASSERT_EQ(Count("custom_ad_impression"), 1);
    EXPECT_EQ(Param(*analytics->Last("ad_impression"), "currency"), "USD");
    AdMediationSdk::PressClose();
    Tick(0.2);
}

TEST_F(AdvertisingTest, AdValueMilestonesSendOnlyTheHighestTargetCrossed) {
    struct Case {
        float stored;
        float revenue;
        const char* milestone;
    };
    // The totals become 0.33, 0.52 and 0.36. The first target lies between 0.28 and 0.31, so the
    // last row has already passed it. The second row jumps over several targets at once and
    // reports only the highest.
    const Case cases[] = {{0.28f, 0.05f, "ad_revenue_0"}, {0.29f, 0.23f, "ad_revenue_2"}, {0.31f, 0.05f, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Counted anew for each row, since starting the program and earlier rows may have sent
        // events.
        const size_t sent = sdk::AttributionSdk::SentEvents().size();
        PersistenceManager::Set(LTVTracker::PersistenceTypes::adsLTV, c.stored);
        AdManager::TrackAdRevenue(c.revenue);
        const auto& events = sdk::AttributionSdk::SentEvents();
        if (*c.milestone) {
            ASSERT_EQ(events.size(), sent + 1);
            EXPECT_EQ(events.back().name, c.milestone);
        } else {
            EXPECT_EQ(events.size(), sent);
        }
    }
    PersistenceManager::Set(LTVTracker::PersistenceTypes::adsLTV, 0.0f);
    // Returns the new stored total, not the amount added: 0.015 and then 0.03.
    EXPECT_FLOAT_EQ(LTVTracker::CollectAdLTV(0.015f), 0.015f);
    EXPECT_FLOAT_EQ(LTVTracker::CollectAdLTV(0.015f), 0.03f);
}

TEST_F(AdvertisingTest, TheBannerOffsetFollowsTheDeviceAndNoAds) {
    engine::Screen::SetResolution(1080, 2400);
    // The banner height is scaled to the screen width and then by 2688 / 2400. A banner of 320 by
    // 50 gives 50 * 3.375 * 1.12 = 189.
    EXPECT_FLOAT_EQ(AdManagerAdapter::GetBannerAdOffset(), 189.0f);
    AdMediationSdk::SetTablet(true);
    EXPECT_EQ(AdManagerAdapter::GetAdSize(), (AdManagerAdapter::AdSize{728, 90}));
    // The tablet size uses the same formula: 90 * 1.4835 * 1.12 is about 149.54.
    EXPECT_NEAR(AdManagerAdapter::GetBannerAdOffset(), 90 * (1080.0f / 728) * 2688 / 2400, 1e-3);
    InventoryHelper::SetInventoryItem(InventoryItemType::NoAds, 1);
    EXPECT_EQ(AdManagerAdapter::GetBannerAdOffset(), 0);
}

// First start: the loading screen waits for the SDK (at most 10 s); once it
// has been ready on the device, later starts do not wait.
class AdStartTest : public test::EconomyFixture {};

TEST_F(AdStartTest, AFirstStartWaitsForTheSdkAtMostTenSecondsAndLaterStartsDoNot) {
    // Must be set before the program starts, because the delay applies to the SDK's start.
    AdMediationSdk::SetInitDelay(15);
    bool holders = false;
    ASSERT_FALSE(StartProgram(9.5));
    ASSERT_EQ(Initializer::GetInitializationStatus(InitializableType::InAppAdvertisement),
              InitializationStatus::InProgress);
    // Brings the total to 10.1 s, past the ten-second limit but still before the SDK is ready at
    // 15 s.
    Tick(0.6);
    EXPECT_TRUE(Initializer::IsInitCompleted(InitializableType::InAppAdvertisement)) << "released at 10 s";
    EXPECT_FALSE(AdManagerAdapter::IsAdReady(ShowAdRequestType::Rewarded));
    std::optional<AdShowResult> early;
    AdManagerAdapter::ShowRewardedAd({"x", ""}, [&](AdShowResult r) { early = r; });
    EXPECT_EQ(early, AdShowResult::Failed) << "no unit yet";
    EXPECT_FALSE(PersistenceManager::Get(P::ContentRatingShown));
    // The SDK comes late: the units register and load.
    ASSERT_TRUE(TickUntil(
        [] {
            return AdManagerAdapter::IsAdReady(ShowAdRequestType::Rewarded) &&
                   AdManagerAdapter::IsAdReady(ShowAdRequestType::Interstitial);
        },
        7));
    // This flag was still false after the timeout, so it follows the SDK becoming ready and not
    // the end of the wait.
    EXPECT_TRUE(PersistenceManager::Get(P::ContentRatingShown));
    EXPECT_EQ(Count("max_sdk_initialized"), 1);

    Restart();
    // Far longer than the three seconds given to the second start, so the holders can complete
    // only by not waiting for the SDK.
    AdMediationSdk::SetInitDelay(30);
    Initializer::RegisterHolderInitializationComplete([&] { holders = true; });
    // The start as a whole is still unfinished after three seconds, so the callback, and not this
    // return value, shows that the holders are done.
    ASSERT_FALSE(StartProgram(3));
    EXPECT_TRUE(holders) << "the second start does not wait for the SDK";
}

// A new player whose attribution has not come (the A/B item waits for it
// until level 4) still gets both units loaded on the first levels.
TEST_F(AdStartTest, ANewPlayerWithoutAttributionGetsAdsLoaded) {
    ASSERT_TRUE(StartProgram());
    ASSERT_TRUE(TickUntil(
        [] {
            return AdManagerAdapter::IsAdReady(ShowAdRequestType::Rewarded) &&
                   AdManagerAdapter::IsAdReady(ShowAdRequestType::Interstitial);
        },
        5))
        << Logs().AllText();
    // Checked after the ads have loaded: attribution is still open, so loading cannot have waited
    // for it.
    EXPECT_EQ(Initializer::GetInitializationStatus(InitializableType::Attribution), InitializationStatus::InProgress);
    EXPECT_FALSE(Initializer::IsInitCompleted(InitializableType::ABTesting));
}

TEST_F(AdStartTest, OnlyARefusedAdditionalConsentLimitsTheDataProcessing) {
    for (const std::optional<bool> consent :
         {std::optional<bool>(), std::optional<bool>(true), std::optional<bool>(false)}) {
        // Each consent state needs its own start, with the status set beforehand, because the
        // start applies it.
        Restart();
        AdMediationSdk::SetAdditionalConsentStatus(89, consent);
        ASSERT_TRUE(StartProgram());
        const auto options = AdMediationSdk::DataProcessingOptions("FACEBOOK_NETWORK");
        // An empty optional is not equal to false, so an unknown consent is treated like a given
        // one and sets no option.
        EXPECT_EQ(options, consent == false ? std::vector<std::string>{"LDU"} : std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace quorlin
