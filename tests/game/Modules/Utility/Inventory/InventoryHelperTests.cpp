/*
 * Checks how the inventory stores counts, holds back delayed grants, runs timed items down and
 * reports gains and spends as analytics events. The fixture registers a recording analytics
 * platform and starts the focus and inventory helpers; tests then act through InventoryHelper and
 * read back tracker callbacks, PlayerPrefs, stored end times or recorded events. Time comes from
 * the engine clock, and the exact end-time checks need it to stand still between a grant and its
 * check.
 */
#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/PlayerPrefs.h"
#include "game/Modules/Analytics/AnalyticsManager.h"
#include "game/Modules/Analytics/ServerAnalyticsPlatform.h"
#include "game/Modules/Utility/Focus/FocusHelper.h"
#include "game/Modules/Utility/Inventory/InventoryHelper.h"
#include "game/Modules/Utility/Inventory/InventoryPersistence.h"
#include "game/Modules/Utility/Timer/TimerHelper.h"
#include "game/Modules/Utils/DateTimeUtils.h"
#include "tests/support/AppFixture.h"
#include "tests/support/RecordingAnalyticsPlatform.h"

namespace quorlin {
namespace {
using T = InventoryItemType;

// Keys come back in the map's iteration order, so callers can check order as well as presence.
std::vector<std::string> Keys(const ParameterDictionary& map) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : map) keys.push_back(key);
    return keys;
}

// A list of n slots has n - 1 commas, so 22 commas stand for 23 slots.
int CountCommas(const std::string& s) { return static_cast<int>(std::count(s.begin(), s.end(), ',')); }

class InventoryHelperTest : public test::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        analytics = test::AddRecordingPlatform();
        FocusHelper::Init();
        InventoryHelper::Init();
    }
    int Now() const { return DateTimeUtils::GetSecondsSinceEpochUTC(); }
    std::shared_ptr<test::RecordingAnalyticsPlatform> analytics;
};

TEST_F(InventoryHelperTest, ResourceHasOneEntryPerTypeAndFreshInstallReadsTheDefaults) {
    ASSERT_EQ(InventoryHelper::Items().size(), static_cast<size_t>(InventoryItemTypeCount));
    for (int v = 0; v < InventoryItemTypeCount; ++v) {
        const auto type = static_cast<T>(v);
        const InventoryDataItem* item = InventoryHelper::GetDataItem(type);
        ASSERT_NE(item, nullptr) << v;
        EXPECT_EQ(item->name, InventoryItemTypes::Name(type));
        EXPECT_EQ(InventoryHelper::GetInventoryItem(type), item->defaultValue);
        // The countdown and migration rules expect these to be timed.
        const bool mustBeTimed = item->name.ends_with("Timed") || type == T::X2Multiplier;
        EXPECT_EQ(InventoryHelper::IsTimedItem(type), mustBeTimed) << item->name;
        EXPECT_NE(item->mappingEnum, AnalyticsMappingEnum::none) << item->name;
    }
    // An all-zero resource would pass the loop above, since count and default would still agree;
    // these lines rule that out.
    EXPECT_GT(InventoryHelper::GetDefaultValue(T::Currency1), 0);
    EXPECT_GT(InventoryHelper::GetDefaultValue(T::Life), 0);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("inventory_Currency1")) << "reading never writes";
}

// A delayed grant is stored at once and also counted as pending; trackers see stored minus
// pending. Granting 100 and releasing 60 leaves 40 pending, so they see start + 60.
TEST_F(InventoryHelperTest, DelayedGrantIsHeldBackFromTrackersUntilReduced) {
    const int start = InventoryHelper::GetInventoryItem(T::Currency1);
    std::vector<int> shown;
    auto tracker = InventoryHelper::RegisterTracker(T::Currency1, [&](int v) { shown.push_back(v); });
    ASSERT_EQ(shown, (std::vector<int>{start}));

    InventoryHelper::AddInventoryItem(T::Currency1, 100, "level", "", true);
    EXPECT_EQ(InventoryHelper::GetInventoryItem(T::Currency1), start + 100) << "stored at once";
    EXPECT_EQ(engine::PlayerPrefs::GetInt("inventory_Currency1"), start + 100);
    EXPECT_EQ(InventoryHelper::GetInventoryItem(T::Currency1, true), start);
    EXPECT_EQ(shown.back(), start);
    InventoryHelper::ReduceDelayed(T::Currency1, 60);
    EXPECT_EQ(shown.back(), start + 60);
    // Just 40 is still pending, so releasing 100 must stop at 0; a pending amount of -60 would
    // show 60 more than is held.
    InventoryHelper::ReduceDelayed(T::Currency1, 100);
    EXPECT_EQ(shown.back(), start + 100);
    InventoryHelper::ReduceDelayed(T::Currency1, 100);
    EXPECT_EQ(InventoryHelper::GetInventoryItem(T::Currency1, true), start + 100) << "pending stays at 0";

    // Spending while a grant is still flying never shows a negative count.
    InventoryHelper::AddInventoryItem(T::Currency1, 50, "level", "", true);
    // The spend takes the whole stored count, including the 50 still pending. Stored minus pending
    // would then be 0 - 50 = -50, which is shown as 0.
    ASSERT_TRUE(InventoryHelper::TrySpendItem(T::Currency1, start + 150, "ego_OutOfMoves"));
    EXPECT_EQ(shown.back(), 0);
    EXPECT_EQ(InventoryHelper::GetInventoryItem(T::Currency1, true), 0);

    // Pending amounts live in memory only.
    InventoryHelper::AddInventoryItem(T::Currency1, 30, "level", "", true);
    tracker.Reset();
    Restart();
    EXPECT_EQ(InventoryHelper::GetInventoryItem(T::Currency1, true), 30);
}

TEST_F(InventoryHelperTest, SpendingMoreThanHeldFailsWithoutChange) {
    InventoryHelper::SetInventoryItem(T::Booster1, 0);
    int calls = 0;
    auto tracker = InventoryHelper::RegisterTracker(T::Booster1, [&](int) { ++calls; });
    EXPECT_FALSE(InventoryHelper::TrySpendItem(T::Booster1, 1, "swap_booster"));
    // A plain check of held >= amount would pass, as 0 >= -3, and subtracting -3 would add three
    // boosters.
    EXPECT_FALSE(InventoryHelper::TrySpendItem(T::Booster1, -3, "swap_booster")) << "a negative spend is no grant";
    EXPECT_EQ(InventoryHelper::GetInventoryItem(T::Booster1), 0);
    EXPECT_EQ(calls, 1) << "only the registration call";
    EXPECT_TRUE(analytics->Named("inventory_spend").empty());

    InventoryHelper::SetInventoryItem(T::Booster1, 2);
    EXPECT_TRUE(InventoryHelper::TrySpendItem(T::Booster1, 2, "swap_booster", "level_12"));
    EXPECT_EQ(InventoryHelper::GetInventoryItem(T::Booster1), 0);
    const auto* e = analytics->Last("inventory_spend");
    ASSERT_NE(e, nullptr);
    // Slots here do not follow the type values: Booster1 is slot 4, but the second field of a
    // reward string.
    const std::string spend = e->parameters.TryGet("spend_amount")->ToString();
    EXPECT_EQ(CountCommas(spend), 22);
    EXPECT_EQ(spend, "0,0,0,2,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0") << "booster_1 is slot 4";
    EXPECT_EQ(e->parameters.TryGet("source")->ToString(), "swap_booster");
    EXPECT_EQ(e->parameters.TryGet("custom")->ToString(), "level_12");
    EXPECT_EQ(Keys(e->customParameters).front(), "booster_1_spend");
}

TEST_F(InventoryHelperTest, GainEventsAndTheCommonCounts) {
    InventoryHelper::AddInventoryItem(RewardData(T::X2Multiplier, 900), "wheel_of_luck", "spin");
    const auto* e = analytics->Last("inventory_gain");
    ASSERT_NE(e, nullptr);
    // Comparing the whole key list makes a changed order fail as well as a missing key.
    EXPECT_EQ(Keys(e->parameters), (std::vector<std::string>{"gain_amount", "source", "custom", "inventory_counts_2",
                                                             "user_id", "inventory_counts"}));
    EXPECT_EQ(Keys(e->customParameters).front(), "x_2_multiplier_gain");
    EXPECT_EQ(*e->customParameters.TryGet("x_2_multiplier_gain")->TryGet<int>(), 900);
    EXPECT_EQ(CountCommas(e->parameters.TryGet("inventory_counts_2")->ToString()), 5);

    // Every event carries the counts: 17 slots, pre-boosters left out, capped per slot.
    InventoryHelper::SetInventoryItem(T::Life, 40);
    InventoryHelper::SetInventoryItem(T::Currency1, 1234);
    // The caller's own inventory_counts is replaced by the computed list, unlike the level keys,
    // where the caller's value wins.
    AnalyticsManager::SendEvent("level_start", {{"inventory_counts", "caller"}});
    const std::string counts = analytics->Last("level_start")->parameters.TryGet("inventory_counts")->ToString();
    EXPECT_EQ(CountCommas(counts), 16);
    EXPECT_TRUE(counts.starts_with("1234,0,0,")) << counts;
    std::vector<std::string> fields;
    for (size_t start = 0;;) {
        const size_t comma = counts.find(',', start);
        // After the last comma, find gives npos; npos - start exceeds the rest of the text, and
        // substr then stops at its end, so the last field is kept too.
        fields.push_back(counts.substr(start, comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    // Slot n is fields[n - 1]. The cap differs per slot: 40 lives become 9, while 1234 coins and
    // 900 seconds pass unchanged.
    EXPECT_EQ(fields[7], "9") << "Life (slot 8) is capped at 9";
    EXPECT_EQ(fields[16], "900") << "x2_multiplier, slot 17";

    const ParameterDictionary server = ServerAnalyticsPlatform::GatherAnyEventParameters();
    const ParamValue* members = server.TryGet("inventory_parameters");
    ASSERT_NE(members, nullptr);
    ASSERT_TRUE(members->Is<nlohmann::ordered_json>());
    const nlohmann::ordered_json& json = *members->TryGet<nlohmann::ordered_json>();
    // This form has one member per inventory type. ordered_json keeps insertion order, which the
    // begin and end checks below need.
    EXPECT_EQ(json.size(), 21u);
    EXPECT_EQ(json["life"], 40) << "uncapped";
    EXPECT_EQ(json["x_2_multiplier"], 900);
    EXPECT_TRUE(json.contains("unlimited_life_timed"));
    EXPECT_EQ(json.begin().key(), "currency_1") << "members in type value order";
    EXPECT_EQ((--json.end()).key(), "booster_4_timed");
}

TEST_F(InventoryHelperTest, SeveralRewardsAreOneGainEvent) {
    const int coins = InventoryHelper::GetInventoryItem(T::Currency1);
    const RewardData rewards[] = {{T::Currency1, 50}, {T::Booster2, 1}, {T::Currency1, 25}};
    // The two forms in the event differ for a repeated type: currency_1_gain holds the sum 50 + 25
    // = 75, while the gain_amount slot keeps 50.
    InventoryHelper::AddInventoryItems(rewards, "saga_chest");
    EXPECT_EQ(InventoryHelper::GetInventoryItem(T::Currency1), coins + 75);
    ASSERT_EQ(analytics->Named("inventory_gain").size(), 1u);
    const auto* e = analytics->Last("inventory_gain");
    EXPECT_EQ(*e->customParameters.TryGet("currency_1_gain")->TryGet<int>(), 75);
    EXPECT_TRUE(e->parameters.TryGet("gain_amount")->ToString().starts_with("50,0,0,0,1,")) << "first reward per slot";
    // The bool form grants without an event.
    InventoryHelper::AddInventoryItem(RewardData(T::Life, 1), false, "level");
    EXPECT_EQ(analytics->Named("inventory_gain").size(), 1u);
}

TEST_F(InventoryHelperTest, GrantOfTimedItemReanchorsTheEndTime) {
    InventoryHelper::SetInventoryItem(T::UnlimitedLifeTimed, 600);
    // The end time follows from the new total, 600 + 3600 = 4200 seconds from now, so count and
    // end time agree.
    InventoryHelper::AddInventoryItem(T::UnlimitedLifeTimed, 3600, "subscription");
    EXPECT_EQ(InventoryHelper::GetInventoryItem(T::UnlimitedLifeTimed), 4200);
    EXPECT_EQ(InventoryPersistence::GetEndTime(T::UnlimitedLifeTimed), Now() + 4200);
    // A negative stored count counts as 0.
    InventoryHelper::SetInventoryItem(T::Booster1Timed, -20);
    // With -20 taken as 0 the result is 60; adding to the raw value would give 40.
    InventoryHelper::AddInventoryItem(T::Booster1Timed, 60, "SR");
    EXPECT_EQ(InventoryHelper::GetInventoryItem(T::Booster1Timed), 60);
    EXPECT_EQ(InventoryPersistence::GetEndTime(T::Booster1Timed), Now() + 60);
}

TEST_F(InventoryHelperTest, TimedItemRunsDownWithTheTickAndIsRederivedAfterAPause) {
    // The countdown needs TimerHelper, which this fixture's SetUp does not start, so the tests
    // that tick do it themselves.
    TimerHelper::Init();
    InventoryHelper::AddInventoryItem(T::UnlimitedLifeTimed, 3600, "subscription");
    std::vector<int> shown;
    auto tracker = InventoryHelper::RegisterTracker(T::UnlimitedLifeTimed, [&](int v) { shown.push_back(v); });
    // The extra 0.01 carries the tick just past the tenth second, so ten whole seconds are
    // counted.
    Tick(10.01);
    EXPECT_EQ(InventoryHelper::GetInventoryItem(T::UnlimitedLifeTimed), 3590);
    EXPECT_EQ(shown.back(), 3590);

    // Ten minutes in the background: no ticks, then the resume re-derives the count.
    engine::Application::SetPaused(true);
    engine::Clock::AdvanceManualUtc(600);
    // The clock moves on by these 5 seconds too, so 605 seconds pass in the pause while the count
    // stays put.
    Tick(5);
    EXPECT_EQ(InventoryHelper::GetInventoryItem(T::UnlimitedLifeTimed), 3590);
    engine::Application::SetPaused(false);
    // The resume sets the count to end time minus now, about 2985. The tolerance of 1 covers the
    // fraction left by the 10.01-second tick; the later checks are exact because they use the same
    // end time.
    const int expected = InventoryPersistence::GetEndTime(T::UnlimitedLifeTimed) - Now();
    EXPECT_NEAR(expected, 3600 - 10 - 605, 1);
    EXPECT_EQ(InventoryHelper::GetInventoryItem(T::UnlimitedLifeTimed), expected);
    EXPECT_EQ(shown.back(), expected);
}

TEST_F(InventoryHelperTest, PendingTimedItemDoesNotRunDown) {
    TimerHelper::Init();
    InventoryHelper::AddInventoryItem(T::Booster2Timed, 120, "level", "", true);
    Tick(3.01);
    EXPECT_EQ(InventoryHelper::GetInventoryItem(T::Booster2Timed), 120);
    // Until this release no seconds are used up; after it, the same three ticks take 120 down to
    // 117.
    InventoryHelper::ReduceDelayed(T::Booster2Timed, 120);
    Tick(3.01);
    EXPECT_EQ(InventoryHelper::GetInventoryItem(T::Booster2Timed), 117);
}

TEST_F(InventoryHelperTest, ClockSetBackForfeitsTimedItems) {
    struct Case {
        int back;  // seconds the device clock was set back
        bool forfeited;
    };
    // A clock set back makes the time left exceed the count of 300. At 6 seconds back, 306 would
    // be left and the item is forfeited; at 5, the 305 left are kept.
    const Case cases[] = {{60, true}, {6, true}, {5, false}, {0, false}};
    for (const Case& c : cases) {
        // The 5-second case leaves 305 behind, so each round starts again from 0.
        InventoryHelper::SetInventoryItem(T::PreBooster1Timed, 0);
        InventoryHelper::AddInventoryItem(T::PreBooster1Timed, 300, "pre_booster_purchase_screen");
        const int end = InventoryPersistence::GetEndTime(T::PreBooster1Timed);
        engine::Clock::AdvanceManualUtc(-c.back);
        // Pause and resume both come after the clock moved, so comparing those two moments would
        // show nothing; the change has to be noticed against what the grant stored.
        engine::Application::SetPaused(true);
        engine::Application::SetPaused(false);
        if (c.forfeited) {
            EXPECT_EQ(InventoryHelper::GetInventoryItem(T::PreBooster1Timed), 0) << c.back;
            EXPECT_EQ(InventoryPersistence::GetEndTime(T::PreBooster1Timed), Now() + 300) << c.back;
        } else {
            EXPECT_EQ(InventoryHelper::GetInventoryItem(T::PreBooster1Timed), 300 + c.back) << c.back;
            EXPECT_EQ(InventoryPersistence::GetEndTime(T::PreBooster1Timed), end);
        }
        // Undoing the shift keeps one case from affecting the next.
        engine::Clock::AdvanceManualUtc(c.back);
    }
}

TEST_F(InventoryHelperTest, DebugOptionsOfTimedBoostersEndAtNowPlusTheCount) {
    InventoryHelper::Booster1TimedSr(90);
    EXPECT_EQ(InventoryHelper::Booster1TimedSr(), 90);
    EXPECT_EQ(InventoryPersistence::GetEndTime(T::Booster1Timed), Now() + 90);
    // This sets the count instead of adding to it: a fresh install already holds a default above
    // 0.
    InventoryHelper::CoinsSr(5000);
    EXPECT_EQ(InventoryHelper::GetInventoryItem(T::Currency1), 5000);
    EXPECT_TRUE(analytics->events.empty()) << "debug writes send no analytics";
}

}  // namespace
}  // namespace quorlin
