/*
 * Checks the static adapter that passes ad requests to registered handlers, without starting the
 * program or an ad SDK. Requests go in through the Show methods, visit the handlers for their type
 * and come back through the result callback. The adapter also answers readiness and no-ads
 * questions.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "game/Modules/Monetization/InAppAdvertisementAdapter/AdManagerAdapter.h"
#include "game/Modules/Utility/Inventory/InventoryHelper.h"
#include "tests/support/AppFixture.h"

namespace quorlin {
namespace {

class AdManagerAdapterTest : public test::AppFixture {};

TEST_F(AdManagerAdapterTest, WithoutAnAdServiceNothingIsReadyAndEveryRequestFailsAtOnce) {
    std::optional<AdShowResult> rewarded, interstitial;
    AdManagerAdapter::ShowRewardedAd({"success_coin_multiplier", ""}, [&](AdShowResult r) { rewarded = r; });
    AdManagerAdapter::ShowInterstitialAd({"success", ""}, [&](AdShowResult r) { interstitial = r; });
    // No frame runs before these checks, so a request that nobody handles has to be answered
    // inside the call itself.
    EXPECT_EQ(rewarded, AdShowResult::Failed);
    EXPECT_EQ(interstitial, AdShowResult::Failed);
    EXPECT_FALSE(AdManagerAdapter::IsAdReady(ShowAdRequestType::Rewarded));
    // A null callback is accepted even on this failing path.
    AdManagerAdapter::ShowRewardedAd({"no_completion", ""}, nullptr);
}

TEST_F(AdManagerAdapterTest, HandlersChainInOrderAndTheLastReadyCheckAnswers) {
    std::vector<int> calls;
    AdManagerAdapter::Register(ShowAdRequestType::Rewarded, [&](const AdCallerInfo&, auto done) {
        calls.push_back(1);
        done(AdShowResult::Skipped);
    });
    // This handler ignores its callback, so the one answer comes from the first handler, which
    // still does not stop the second from running.
    AdManagerAdapter::Register(ShowAdRequestType::Rewarded, [&](const AdCallerInfo&, auto) { calls.push_back(2); });
    std::optional<AdShowResult> result;
    AdManagerAdapter::ShowRewardedAd({"x", ""}, [&](AdShowResult r) { result = r; });
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    EXPECT_EQ(result, AdShowResult::Skipped);

    AdManagerAdapter::RegisterAdReadyEvent(ShowAdRequestType::Rewarded, [] { return true; });
    EXPECT_TRUE(AdManagerAdapter::IsAdReady(ShowAdRequestType::Rewarded));
    AdManagerAdapter::RegisterAdReadyEvent(ShowAdRequestType::Rewarded, [] { return false; });
    EXPECT_FALSE(AdManagerAdapter::IsAdReady(ShowAdRequestType::Rewarded));
    // Ready checks are kept per type, and a type without one counts as not ready.
    EXPECT_FALSE(AdManagerAdapter::IsAdReady(ShowAdRequestType::Interstitial));
}

TEST_F(AdManagerAdapterTest, NoAdsCountsPendingGrants) {
    EXPECT_FALSE(AdManagerAdapter::IsNoAd());
    InventoryHelper::AddInventoryItem(InventoryItemType::NoAds, 1, "shop", "", true);
    EXPECT_TRUE(AdManagerAdapter::IsNoAd());
}

}  // namespace
}  // namespace quorlin
