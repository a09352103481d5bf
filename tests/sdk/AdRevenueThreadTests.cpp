// Revenue of a shown advertisement comes from the ad SDK's own worker thread,
// while the main thread goes on drawing frames. The ad manager's answer to
// it is copied here, so that the thread-sanitizer build (which leaves the
// game layer out) checks the hand-over: the unit id read under a lock, the
// analytics events posted to the main thread, the report to attribution,
// which keeps its list under its own lock.
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/Application.h"
#include "engine/MainThreadDispatcher.h"
#include "sdk/AdMediation/AdMediationSdk.h"
#include "sdk/Attribution/AttributionSdk.h"
#include "tests/support/AppFixture.h"

namespace {
using sdk::AdFormat;
using sdk::AdMediationSdk;
using sdk::AttributionSdk;

class AdRevenueOnTheWorkerThread : public quorlin::test::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        mainThread = std::this_thread::get_id();
        AttributionSdk::InitSDK("key", "app", nullptr);
        AttributionSdk::StartSDK();
        AttributionSdk::StartAdRevenue();
        SetUnitIds("rewarded-1", "inter-1");
        for (AdFormat format : {AdFormat::Rewarded, AdFormat::Interstitial}) {
            AdMediationSdk::UnitCallbacks callbacks;
            callbacks.onRevenuePaid = [this, format](const std::string& unitId, const sdk::AdInfo& info) {
                OnRevenuePaid(format, unitId, info);
            };
            AdMediationSdk::SetCallbacks(format, std::move(callbacks));
        }
        AdMediationSdk::SetSdkKey(std::string(86, 'k'));
        AdMediationSdk::InitializeSdk();
        ASSERT_TRUE(FramesUntil([] { return AdMediationSdk::IsInitialized(); }, 120));
    }

    // As the ad manager does, on the worker thread.
    void OnRevenuePaid(AdFormat format, const std::string& unitId, const sdk::AdInfo& info) {
        workerCalls.fetch_add(std::this_thread::get_id() == mainThread ? 1000 : 1);
        const double revenue = info.revenue;
        engine::MainThreadDispatcher::Post([this, unitId, revenue] {
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
            impressions.emplace_back(unitId, revenue);
        });
        std::string configured;
        {
            std::lock_guard lock(unitIdsMutex);
            configured = unitIds.at(format);
        }
        AttributionSdk::LogAdRevenue(info.networkName, "applovin", revenue, "USD",
                                     {{"ad_unit", configured}, {"ad_unit_name", info.adUnitIdentifier}});
    }
    // The main thread may set the unit ids again while reports come in.
    void SetUnitIds(const std::string& rewarded, const std::string& interstitial) {
        std::lock_guard lock(unitIdsMutex);
        unitIds[AdFormat::Rewarded] = rewarded;
        unitIds[AdFormat::Interstitial] = interstitial;
    }
    template <class F>
    bool FramesUntil(F done, int frames) {
        for (int i = 0; i < frames && !done(); ++i) TickFrames(1);
        return done();
    }

    std::thread::id mainThread;
    std::atomic<int> workerCalls{0};
    std::mutex unitIdsMutex;
    std::map<AdFormat, std::string> unitIds;
    std::vector<std::pair<std::string, double>> impressions;  // main thread only
};

TEST_F(AdRevenueOnTheWorkerThread, EveryImpressionIsReportedOnceToAttributionAndOnTheMainThread) {
    AdMediationSdk::SetAdDuration(0.2);
    constexpr int kShows = 12;
    for (int i = 0; i < kShows; ++i) {
        SCOPED_TRACE(i);
        const AdFormat format = i % 2 ? AdFormat::Interstitial : AdFormat::Rewarded;
        const std::string unit = i % 2 ? "inter-1" : "rewarded-1";
        AdMediationSdk::SetNextRevenue(0.01 * (i + 1));
        AdMediationSdk::LoadAd(format, unit);
        ASSERT_TRUE(FramesUntil([&] { return AdMediationSdk::IsAdReady(format, unit); }, 120));
        AdMediationSdk::ShowAd(format, unit, "placement");
        // Frames, reads of the report list and new unit ids while the worker reports.
        for (int frame = 0; frame < 20; ++frame) {
            TickFrames(1);
            (void)AttributionSdk::AdRevenueReports().size();
            if (frame == 3) SetUnitIds(unit, unit);
        }
        ASSERT_TRUE(AdMediationSdk::PressClose());
        TickFrames(6);
    }
    ASSERT_TRUE(AdMediationSdk::WaitForRevenueReports(5));
    TickFrames(1);  // the last posted events

    EXPECT_EQ(workerCalls.load(), kShows) << "each on the worker thread, never on the main thread";
    const auto reports = AttributionSdk::AdRevenueReports();
    ASSERT_EQ(reports.size(), static_cast<size_t>(kShows));
    ASSERT_EQ(impressions.size(), static_cast<size_t>(kShows));
    for (int i = 0; i < kShows; ++i) {
        const std::string unit = i % 2 ? "inter-1" : "rewarded-1";
        EXPECT_DOUBLE_EQ(reports[i].revenue, 0.01 * (i + 1));
        EXPECT_EQ(reports[i].currency, "USD");
        EXPECT_EQ(reports[i].additionalParameters.at("ad_unit_name"), unit);
        EXPECT_EQ(impressions[i], std::make_pair(unit, 0.01 * (i + 1)));
    }
}

}  // namespace
