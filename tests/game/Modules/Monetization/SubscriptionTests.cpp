#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/Clock.h"
#include "game/Modules/Monetization/InAppAdvertisementAdapter/AdManagerAdapter.h"
#include "game/Modules/Monetization/InAppPurchasing/IAPTrack.h"
#include "game/Modules/Monetization/Subscription/SubscriptionHelper.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "game/Modules/Utility/Initializer/Initializer.h"
#include "game/Modules/Utility/Inventory/InventoryHelper.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"
#include "sdk/Store/StoreSdk.h"
#include "tests/support/EconomyFixture.h"

namespace quorlin {
namespace {

using sdk::StoreSdk;
constexpr int kDay = 86400;
constexpr int kWeek = 7 * kDay;

class SubscriptionTest : public test::EconomyFixture {
protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        ASSERT_TRUE(StartProgram()) << Logs().AllText();
    }
    // A start `days` later, the store initialising and the collection running.
    void StartAfter(double days) {
        engine::Clock::AdvanceManualUtc(days * kDay);
        ASSERT_TRUE(RestartProgram()) << Logs().AllText();
    }
    void BuyLimitedSub() {
        Buy(IAPItemType::limited_sub);
        ASSERT_TRUE(StoreSdk::IsDialogOpen()) << Logs().AllText();
        ASSERT_TRUE(StoreSdk::PressBuy());
        Tick(0.5);
    }
    // Weekly payments made so far: the first weekly reward's amount per payment.
    int WeeklyCoins() const {
        const auto rewards = SubscriptionHelper::GetSubscriptionRewards(IAPItemType::limited_sub);
        for (const RewardData& r : rewards)
            if (r.Type == InventoryItemType::Currency1) return r.Amount;
        return 0;
    }
    int Now() const { return static_cast<int>(engine::Clock::UtcNowSeconds()); }
};

TEST_F(SubscriptionTest, TheDataGivesLimitedSubWeeklyRewards) {
    ASSERT_GT(WeeklyCoins(), 0);
    EXPECT_TRUE(SubscriptionHelper::GetSubscriptionRewards(IAPItemType::coin_1).empty());
    EXPECT_EQ(SubscriptionHelper::PeriodSeconds(RenewType::Monthly), 2592000);
}

// Bought through the store's dialog: the rewards at once, active after a
// restart, a week later one weekly payment on the reward screen's list; the
// clock set three days back and forward again pays nothing twice; a receipt
// the store lets lapse removes the subscription and the no-ads it granted.
TEST_F(SubscriptionTest, LimitedSubPaysPerWholeWeekItsReceiptLastsAndEndsWithIt) {
    const int coins = Coins();
    const int bought = Now();
    BuyLimitedSub();
    EXPECT_EQ(answers, std::vector<IAPResultType>{IAPResultType::Success});
    EXPECT_EQ(Coins(), coins + WeeklyCoins());
    EXPECT_TRUE(AdManagerAdapter::IsNoAd());
    const SubscriptionPersistedData data = SubscriptionHelper::GetPersistedData();
    ASSERT_EQ(data.Items.size(), 1u);
    EXPECT_EQ(data.Items[0].Id, IAPItemType::limited_sub);
    EXPECT_EQ(data.Items[0].StartTime, bought);
    EXPECT_FALSE(data.Items[0].PurchaseUuid.empty());
    EXPECT_EQ(data.LastRewardCollectTime, bought);

    StartAfter(1);
    EXPECT_TRUE(SubscriptionHelper::IsSubscriptionActive(IAPItemType::limited_sub));
    EXPECT_TRUE(SubscriptionHelper::RewardsToGive().empty());
    EXPECT_EQ(Count("subscription_details"), 1);

    StartAfter(6.5);  // a week and a half day after the purchase
    EXPECT_EQ(Coins(), coins + 2 * WeeklyCoins());
    EXPECT_EQ(SubscriptionHelper::RewardsToGive(),
              SubscriptionHelper::GetSubscriptionRewards(IAPItemType::limited_sub));

    StartAfter(-3);
    EXPECT_TRUE(SubscriptionHelper::RewardsToGive().empty());
    StartAfter(3);
    EXPECT_TRUE(SubscriptionHelper::RewardsToGive().empty()) << "the first week is paid once";
    EXPECT_EQ(Coins(), coins + 2 * WeeklyCoins());

    ASSERT_TRUE(StoreSdk::LapseSubscription("limited_sub"));
    StartAfter(0.1);
    EXPECT_FALSE(SubscriptionHelper::IsSubscriptionActive(IAPItemType::limited_sub));
    EXPECT_FALSE(AdManagerAdapter::IsNoAd());
}

// The collection on its own, from a purchase at T: the times of the starts
// and the store's horizon, and how many weekly payments they make in all.
TEST_F(SubscriptionTest, CollectionsPayEachWholePeriodOnce) {
    struct Case {
        const char* name;
        std::vector<int> startDays;  // days after the purchase
        int expiresAfterDays;        // the receipt's expiry; 0: still renewing
        int payments;
    };
    const std::vector<Case> cases{
        {"15 days later, then a day later", {15, 16}, 0, 2},
        {"expired after 3 days, start 20 days later", {20}, 3, 0},
        {"daily starts for three weeks",
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21},
         0,
         3},
        {"the clock moved back a week", {-7, 8}, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SubscriptionHelper::SetPersistedData({});
        PersistenceManager::Set(SubscriptionHelper::PersistentTypes::SubscriptionPersistedData, "");
        Restart();
        IAPTrack track;
        track.CurrentPurchaseUuid = "uuid-1";
        const int t = Now();
        SubscriptionHelper::ProcessSubscriptionPurchase(IAPItemType::limited_sub, true, track);
        const int before = Coins();
        for (int day : c.startDays) {
            const int at = t + day * kDay;
            engine::Clock::SetManualUtc(at);
            const int horizon = c.expiresAfterDays ? std::min(at, t + c.expiresAfterDays * kDay) : at;
            SubscriptionHelper::ProcessSubscriptionsOnInit({{IAPItemType::limited_sub, horizon}});
        }
        EXPECT_EQ(Coins() - before, c.payments * WeeklyCoins());
        EXPECT_TRUE(SubscriptionHelper::IsSubscriptionActive(IAPItemType::limited_sub))
            << "the item stays while the store returns a receipt";
        engine::Clock::SetManualUtc(t);
    }
}

// A stored subscription the store no longer reports is removed; its no-ads
// goes unless another product the player owns grants no-ads too.
TEST_F(SubscriptionTest, RemovingASubscriptionKeepsNoAdsAnotherOwnedProductGrants) {
    for (bool ownsSpecialOffer : {false, true}) {
        SCOPED_TRACE(ownsSpecialOffer);
        IAPTrack track;
        SubscriptionHelper::ProcessSubscriptionPurchase(IAPItemType::limited_sub, true, track);
        InventoryHelper::SetInventoryItem(InventoryItemType::NoAds, 1);
        if (ownsSpecialOffer) StoreSdk::Own("special_offer_1");
        ASSERT_TRUE(RestartProgram()) << Logs().AllText();  // no receipt for limited_sub
        EXPECT_FALSE(SubscriptionHelper::IsSubscriptionActive(IAPItemType::limited_sub));
        EXPECT_EQ(AdManagerAdapter::IsNoAd(), ownsSpecialOffer);
    }
}

// A receipt whose stored record was lost is kept again, from now on: the
// details are sent and nothing is paid for the time before.
TEST_F(SubscriptionTest, AReceiptWithoutRecordRecreatesTheItem) {
    StoreSdk::Own("limited_sub");
    engine::Clock::AdvanceManualUtc(10 * kDay);
    const int coins = Coins();
    Logs().Clear();
    ASSERT_TRUE(RestartProgram()) << Logs().AllText();
    EXPECT_TRUE(Logs().Contains("Subscription item couldn't be found"));
    EXPECT_TRUE(SubscriptionHelper::IsSubscriptionActive(IAPItemType::limited_sub));
    EXPECT_EQ(Count("subscription_details"), 1);
    const auto* details = analytics->Last("subscription_details");
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->parameters.TryGet("productId")->ToString(), "limited_sub");
    EXPECT_EQ(details->parameters.TryGet("isSubscribed")->ToString(), "True");
    EXPECT_EQ(Coins(), coins);
    StartAfter(7);
    EXPECT_EQ(Coins(), coins + WeeklyCoins());
}

TEST_F(SubscriptionTest, TheSubscriptionFlowShowsAtItsLevels) {
    struct Case {
        int level;
        bool shows;
    };
    bool enabled = false;
    ConfigSystem::AddConfigValueProvider([&](ConfigKey key) -> std::optional<std::string> {
        if (key == ConfigKey::SubscriptionEnabled) return enabled ? "true" : "false";
        return std::nullopt;
    });
    LevelHelper::SetLevelIndex(11);
    EXPECT_FALSE(SubscriptionHelper::ShouldShowSubscriptionFlow()) << "off by configuration";
    enabled = true;
    ASSERT_TRUE(RestartProgram());  // configuration values are read once per scene
    ConfigSystem::AddConfigValueProvider([&](ConfigKey key) -> std::optional<std::string> {
        if (key == ConfigKey::SubscriptionEnabled) return enabled ? "true" : "false";
        return std::nullopt;
    });
    for (const Case& c : {Case{11, true}, Case{14, true}, Case{17, true}, Case{23, true}, Case{29, true},
                          Case{35, true}, Case{12, false}, Case{21, false}, Case{24, false}, Case{5, false}}) {
        SCOPED_TRACE(c.level);
        LevelHelper::SetLevelIndex(c.level);
        EXPECT_EQ(SubscriptionHelper::ShouldShowSubscriptionFlow(), c.shows);
    }
}

}  // namespace
}  // namespace quorlin
