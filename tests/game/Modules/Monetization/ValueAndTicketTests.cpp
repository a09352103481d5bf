/*
 * Checks how purchases feed the stored revenue sums, purchase records and payer segment, and how
 * skip-ad tickets drive the free shop offer and a button's look. The purchase tests build an
 * IAPTrack by hand and pass it straight to the static helpers, so no store dialog takes part.
 * Those helpers keep their results in persisted values that outlast a single call, so the looped
 * cases reset what an earlier row stored. Level and stored values are set before the call under
 * test, because the outcome depends on them.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "game/Modules/Analytics/SegmentationHelper.h"
#include "game/Modules/Monetization/InAppPurchasing/IAPTrack.h"
#include "game/Modules/Monetization/LTVTracker/LTVTracker.h"
#include "game/Modules/Monetization/SkipAd/SkipAdTicketAdapter.h"
#include "game/Modules/Monetization/SkipAd/SkipAdTracker.h"
#include "game/Modules/StartupHookRunner.h"
#include "game/Modules/UI/NuboButton.h"
#include "game/Modules/Utility/Inventory/InventoryHelper.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"
#include "game/Modules/Utility/Version/MigrationChecker.h"
#include "game/Modules/Utils/DateTimeUtils.h"
#include "tests/support/AppFixture.h"
#include "tests/support/QuietFirstScene.h"

namespace quorlin {
namespace {

// The id serves as both the store product's id and the bought item's Android name. Passing restore
// changes the flag and the purchase source together, so a track never claims to be a restore
// bought in the shop.
IAPTrack Track(const std::string& id, double price, const std::string& currency, bool restore = false) {
    IAPTrack track;
    sdk::StoreProduct product;
    product.id = id;
    product.localizedPrice = price;
    product.isoCurrencyCode = currency;
    track.Product = product;
    track.IsRestore = restore;
    track.PurchaseSource = restore ? "restore" : "shop";
    track.BoughtItem.AndroidName = id;
    return track;
}

class ValueTrackerTest : public test::AppFixture {
protected:
    // One purchase reaches the tracker through two calls: OnIAP comes first, then RecordIAP. The
    // tests rely on both, since they check the currency sums and the list of records.
    void Grant(const IAPTrack& track) {
        LTVTracker::OnIAP(track);
        LTVTracker::RecordIAP(track);
    }
    // Reads the persisted JSON, keyed by currency code, instead of asking the getter, so a sum
    // that was never stored would show up here.
    static nlohmann::json Sums() {
        return nlohmann::json::parse(PersistenceManager::Get(LTVTracker::PersistenceTypes::iapLTV));
    }
};

TEST_F(ValueTrackerTest, PurchaseValueIsSummedPerCurrencyAndEveryGrantIsRecorded) {
    LevelHelper::SetLevelIndex(7);
    Grant(Track("coin_3", 4.99, "EUR"));
    Grant(Track("coin_3", 4.99, "EUR"));
    Grant(Track("skip_ad_2", 2.99, "USD"));
    Grant(Track("special_offer_1", 2.99, "USD", true));
    // Two purchases of 4.99 make 9.98. The tolerance leaves room for float rounding in the stored
    // sum.
    EXPECT_NEAR(Sums()["EUR"].get<double>(), 9.98, 1e-5);
    EXPECT_NEAR(Sums()["USD"].get<double>(), 2.99, 1e-6) << "a restore adds no revenue";
    EXPECT_FLOAT_EQ(LTVTracker::GetIAPRevenueForCurrency("EUR"), 9.98f);
    // A currency without purchases reads as 0.
    EXPECT_EQ(LTVTracker::GetIAPRevenueForCurrency("GBP"), 0);

    // Four grants leave four records, the restore included, in the order they were granted; index
    // 3 is therefore the restore.
    const auto records = LTVTracker::GetIAPRecords();
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[3].productId, "special_offer_1");
    EXPECT_EQ(records[3].purchaseSource, "restore");
    // The comparison is exact, so it holds only while the clock reads the same second as at the
    // grant.
    EXPECT_EQ(records[0].timestamp, DateTimeUtils::GetSecondsSinceEpochUTC());
    EXPECT_NE(PersistenceManager::Get(LTVTracker::PersistenceTypes::iapRecords).find("\"price\":4.99"),
              std::string::npos)
        << "prices are written as the floats they are";
    // The first record made the player a payer, once.
    const auto history = SegmentationHelper::GetSegmentData().Segments[SegmentGroup::IAP];
    // Four grants but a single history entry: later purchases must not append Payer again. Its
    // level is the 7 set at the top of the test.
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history[0].Segment, PlayerSegment::Payer);
    EXPECT_EQ(history[0].Level, 7);
}

TEST_F(ValueTrackerTest, TheFirstPaymentTimeOfOldPayersComesFromTheRecords) {
    // The largest 32-bit int stands for "not set", so it compares later than any real time.
    EXPECT_EQ(LTVTracker::GetFirstPurchaseTimestamp(), 2147483647) << "not set";
    LTVTracker::SetFirstPaymentTimeForOldPayers();
    EXPECT_EQ(PersistenceManager::Get(LTVTracker::PersistenceTypes::firstPaymentTimeForOldPayers),
              DateTimeUtils::GetSecondsSinceEpochUTC())
        << "no records: now, with a warning";
    EXPECT_TRUE(Logs().Contains("Purchase records couldn't be found", engine::LogLevel::Warning));
    EXPECT_EQ(LTVTracker::GetFirstPurchaseTimestamp(), 0) << "set, but no record to read it from";
    // The earlier purchase is stored second, so returning the first entry would give 500 instead
    // of the expected 300.
    PersistenceManager::Set(LTVTracker::PersistenceTypes::iapRecords,
                            R"([{"productId":"a","timestamp":500},{"productId":"b","timestamp":300}])");
    LTVTracker::SetFirstPaymentTimeForOldPayers();
    EXPECT_EQ(LTVTracker::GetFirstPurchaseTimestamp(), 300);
}

// Saves of builds before the purchase records: a player with records becomes
// a payer from the first purchase on; the oldest builds could mark a player
// without purchases a payer, which is taken back.
TEST_F(ValueTrackerTest, TheSaveMigrationSetsThePayerSegmentFromTheRecords) {
    // The history is the whole expected list of IAP segments, oldest first; an empty one means the
    // migration adds nothing.
    struct Case {
        const char* name;
        int lastVersion;
        bool records;
        bool storedPayer;
        std::vector<PlayerSegment> history;
    };
    // The rows work in pairs. The same records make a payer when coming from build 120 but change
    // nothing from 180. A stored payer without records is taken back from build 72 but kept from
    // 100, and taking back appends NonPayer after Payer instead of erasing it.
    const Case cases[] = {
        {"records, old build", 120, true, false, {PlayerSegment::Payer}},
        {"records, current build", 180, true, false, {}},
        {"payer without records, build 72", 72, false, true, {PlayerSegment::Payer, PlayerSegment::NonPayer}},
        {"payer without records, build 100", 100, false, true, {PlayerSegment::Payer}},
        {"fresh install", -1, false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        // Each row needs empty preferences, or records and segments stored by one row could change
        // the history of the next.
        engine::PlayerPrefs::DeleteAll();
        LevelHelper::SetLevelIndex(20);
        if (c.records)
            PersistenceManager::Set(
                LTVTracker::PersistenceTypes::iapRecords,
                R"([{"productId":"coin_1","timestamp":900},{"productId":"coin_2","timestamp":400}])");
        if (c.storedPayer) SegmentationHelper::UpdateSegmentGroupData(SegmentGroup::IAP, PlayerSegment::Payer, 3, 10);
        MigrationChecker::OnVersionCheck(c.lastVersion, 180);
        std::vector<PlayerSegment> history;
        SegmentGroupData stored = SegmentationHelper::GetSegmentData();
        for (const SegmentData& d : stored.Segments[SegmentGroup::IAP]) history.push_back(d.Segment);
        EXPECT_EQ(history, c.history);
        // The row from build 180 has records but no segment, so it has no start time to check. For
        // the other, 400 is the smaller of 900 and 400, although it is stored second.
        if (c.records && !c.history.empty()) {
            EXPECT_EQ(SegmentationHelper::GetPlayerSegment(SegmentGroup::IAP).StartTime, 400)
                << "the first purchase's time";
        }
    }
}

class SkipAdTicketTest : public test::AppFixture {
protected:
    // The base fixture has to be set up before the startup hook runs and the scene loads; the
    // single frame comes last, once the scene is there.
    void SetUp() override {
        AppFixture::SetUp();
        StartupHookRunner::RunBeforeFirstScene({test::kStartupRoadHook});
        test::LoadQuietFirstScene();
        TickFrames(1);
    }
    // Id and price are the same either way and only the reward type differs, so a test can tell
    // that the reward decides and not the product.
    static IAPTrack WithTickets(bool tickets) {
        IAPTrack track = Track("skip_ad_1", 1.99, "USD");
        track.BoughtItem.Rewards = {{tickets ? InventoryItemType::SkipAdTicket : InventoryItemType::Currency1, 5}};
        return track;
    }
};

TEST_F(SkipAdTicketTest, ATicketProductBoughtBeforeTheFreeTicketsLevelTakesTheFreeTicketAway) {
    struct Case {
        int level;
        bool tickets;
        bool marked;
    };
    // 36 and 37 sit on either side of the level where free tickets begin: a ticket product marks
    // the player at 36 but no longer at 37. At level 10 the level would allow the mark, but the
    // reward is coins.
    for (const Case c : {Case{36, true, true}, Case{37, true, false}, Case{10, false, false}}) {
        SCOPED_TRACE(c.level);
        // The flag is persisted, so without this reset the mark from the first row would still be
        // set in the second.
        PersistenceManager::Set(SkipAdTicketAdapter::PersistedTypes::SkipAdBoughtBeforeStartLevel, false);
        LevelHelper::SetLevelIndex(c.level);
        SkipAdTicketAdapter::OnItemBought(WithTickets(c.tickets));
        EXPECT_EQ(PersistenceManager::Get(SkipAdTicketAdapter::PersistedTypes::SkipAdBoughtBeforeStartLevel), c.marked);
        // Level 40 is past the start level, so only the flag can hide the offer here.
        LevelHelper::SetLevelIndex(40);
        EXPECT_EQ(SkipAdTicketAdapter::ShouldShowFreeOnShop(), !c.marked);
    }
}

TEST_F(SkipAdTicketTest, TheFreeTicketIsOfferedFromItsLevelUntilClaimed) {
    int claimed = 0;
    auto handle = SkipAdTicketAdapter::SubscribeOnFreeTicketClaimed([&] { ++claimed; });
    LevelHelper::SetLevelIndex(36);
    EXPECT_FALSE(SkipAdTicketAdapter::ShouldShowFreeOnShop());
    LevelHelper::SetLevelIndex(37);
    EXPECT_TRUE(SkipAdTicketAdapter::ShouldShowFreeOnShop());
    // The subscriber has run by the time the call returns, as no tick comes before the check. The
    // level is still 37, so it is the claim that hides the offer.
    SkipAdTicketAdapter::AfterClaimFreeTicketClaimed();
    EXPECT_EQ(claimed, 1);
    EXPECT_FALSE(SkipAdTicketAdapter::ShouldShowFreeOnShop());
    // The total is exactly 3, so the claim call above adds no tickets of its own.
    SkipAdTicketAdapter::SkipAdTicket(3);
    EXPECT_EQ(InventoryHelper::GetInventoryItem(InventoryItemType::SkipAdTicket), 3);
}

// The ticket look shows while a ticket is held; a click keeps the look still
// for the ticket's disappear animation, then it follows the count again.
TEST_F(SkipAdTicketTest, TheButtonShowsTheTicketUntilItsAnimationHasEnded) {
    // The two looks are given by the names of the child objects, while the button is "." because
    // the NuboButton sits on the same object as the tracker.
    const nlohmann::json tree = {{"name", "X2Button"},
                                 {"components",
                                  {{{"type", "RectTransform"}},
                                   {{"type", "NuboButton"}},
                                   {{"type", "SkipAdTracker"},
                                    {"itemType", 11},
                                    {"adLook", "AdLook"},
                                    {"ticketLook", "TicketLook"},
                                    {"nuboButton", "."}}}},
                                 {"children", {{{"name", "AdLook"}}, {{"name", "TicketLook"}}}}};
    engine::GameObject* button = engine::Templates::Build(tree);
    TickFrames(1);
    auto active = [&](const char* look) { return button->GetTransform()->Find(look)->GetGameObject()->ActiveSelf(); };
    EXPECT_TRUE(active("AdLook"));
    EXPECT_FALSE(active("TicketLook"));
    // No tick follows, so the look must change within the inventory call itself.
    InventoryHelper::AddInventoryItem(InventoryItemType::SkipAdTicket, 1, "shop");
    EXPECT_TRUE(active("TicketLook"));
    EXPECT_FALSE(active("AdLook"));

    auto* tracker = button->GetComponent<SkipAdTracker>();
    // The click goes through the button and not the tracker's OnClick, which also proves that the
    // two are connected.
    button->GetComponent<NuboButton>()->OnPointerClick({});
    ASSERT_TRUE(tracker->IsAnimating()) << Logs().AllText();
    // The count is back to 0 during the animation, which would switch to the ad look at once if
    // the tracker did not hold it.
    InventoryHelper::TrySpendItem(InventoryItemType::SkipAdTicket, 1, "skip_ad_ticket");
    Tick(1.1);
    EXPECT_TRUE(active("TicketLook")) << "still while the ticket disappears";
    // The animation ends between 1.1 and 1.2 seconds after the click. Had this second click
    // restarted it, the tracker would still be animating after the next 0.1 seconds.
    tracker->OnClick();  // ignored while animating
    Tick(0.1);
    EXPECT_FALSE(tracker->IsAnimating());
    EXPECT_TRUE(active("AdLook"));
    EXPECT_FALSE(active("TicketLook"));
}

}  // namespace
}  // namespace quorlin
