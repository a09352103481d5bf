/*
 * Tests the star collection event: which UTC slot a moment falls in, when the event opens, how
 * stars from wins fill its steps and pay rewards, and how the stored record survives restarts,
 * clock changes and broken data. The fixture sets a manual clock and the level first, then starts
 * the program and reloads a scene so that the open state is worked out from the test's config. A
 * test usually calls StartEvent to store a record for the current slot, adds progress, and then
 * reads back the record, the inventory and the recorded analytics. The clock, the config values
 * and the persisted record are shared state, so tests that change them in a loop set them again
 * for each case.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "game/Modules/Feature/Multiplier/MultiplierManager.h"
#include "game/Modules/Feature/StarCollection/StarCollectionHelper.h"
#include "game/Modules/Feature/WinStreakMultiplier/WinStreakMultiplierManager.h"
#include "game/Modules/Utility/Config/ConfigCacheSystem.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "game/Modules/Utility/Initializer/Initializer.h"
#include "game/Modules/Utility/Inventory/InventoryHelper.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"
#include "game/Modules/Utility/SceneHandler/SceneHandler.h"
#include "game/Modules/Utils/DateTimeUtils.h"
#include "tests/support/EconomyFixture.h"

namespace quorlin {
namespace {

using T = InventoryItemType;
using H = StarCollectionHelper;

constexpr int64_t kDay = 86400;
// Tuesday 2026-01-06 00:00 UTC: slot 0 of week 2922 of the Tuesday-based weeks.
constexpr int64_t kTuesday = 1767657600;
// Day 20459 since the epoch is this Tuesday and day 5 was the first Tuesday, so (20459 - 5) / 7 =
// 2922 full weeks lie between them.
constexpr int kWeek = 2922;

std::string Text(const test::RecordingAnalyticsPlatform::Event& e, const char* key) {
    const ParamValue* v = e.parameters.TryGet(key);
    return v ? v->ToString() : "<none>";
}

// The shipped step files (short: 10, 30, 40, 60, 80 stars; the first step
// pays 25 coins, the second 15 minutes of x2, the third a small chest of 50
// coins and a swap), the star collection switched on from level 12.
class StarCollectionHelperTest : public test::EconomyFixture {
protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        // One hour into slot 0, so a freshly started event has two days less 3600 seconds left.
        engine::Clock::SetManualUtc(kTuesday + 3600);
        LevelHelper::SetLevelIndex(12);
        Start();
    }
    // Also called after Restart, with the clock already moved, so the callback is registered here
    // and not in SetUp.
    void Start() {
        // Registered before StartProgram so that the provider is in place once the config has
        // initialized during the start.
        Initializer::RegisterInitializationCompleteCallback(InitializableType::Config, [this] {
            // The lambda reads the fixture's fields when a key is asked for, so a test can change
            // them later and call Refresh. Other keys get no answer from this provider.
            ConfigSystem::AddConfigValueProvider([this](ConfigKey key) -> std::optional<std::string> {
                if (key == ConfigKey::StarCollectionEnabled) return enabled ? "true" : "false";
                if (key == ConfigKey::StarCollectionOpenLevel) return std::to_string(openLevel);
                return std::nullopt;
            });
        });
        ASSERT_TRUE(StartProgram()) << Logs().AllText();
        Refresh();
    }
    // The open state is read again at each scene unload.
    void Refresh() {
        // Clearing the cache comes before the scene load, because the open state is worked out
        // during that load and would otherwise be based on the old config values.
        ConfigCacheSystem::Clear();
        SceneHandler::LoadScene(SceneType::Initial, "test", false);
        for (int i = 0; i < 600 && SceneHandler::IsSceneLoadInProgress(); ++i) TickFrames(1);
    }
    static void At(int64_t utc) { engine::Clock::SetManualUtc(utc); }
    // Counts gains by their source parameter, so rewards paid by one addition can be told apart.
    int Gains(const std::string& source) const {
        int n = 0;
        for (const auto& e : analytics->Named("inventory_gain"))
            if (Text(e, "source") == source) ++n;
        return n;
    }

    // Changing either field has no effect on the open state until Refresh has run.
    bool enabled = true;
    int openLevel = 12;
};

TEST_F(StarCollectionHelperTest, EachUtcSlotOfTheTuesdayWeekHasItsOwnIdLengthAndEnd) {
    struct Case {
        const char* name;
        int64_t utc;
        int id;
        EventLengthType length;
        // The target day is the slot's last day counted from Tuesday as 0: Wednesday 1, Friday 3
        // and Monday 6.
        int days, targetDay;
        int64_t secondsLeft;
    };
    // An id is three times the week plus the slot, so slot 0 here is 8766 and the Monday before is
    // 8765, which is 3 * 2921 + 2. Ids therefore rise by one from slot to slot, across week ends
    // too.
    const int base = 3 * kWeek;
    const Case cases[] = {
        {"Tuesday 00:00 starts slot 0 of a new week", kTuesday, base, EventLengthType::Day2, 2, 1, 2 * kDay},
        {"a second before, Monday is slot 2 of the week before", kTuesday - 1, base - 1, EventLengthType::Day3, 3, 6,
         1},
        {"Wednesday evening is still slot 0", kTuesday + kDay + 20 * 3600, base, EventLengthType::Day2, 2, 1, 4 * 3600},
        {"Thursday 00:00 starts slot 1", kTuesday + 2 * kDay, base + 1, EventLengthType::Day2, 2, 3, 2 * kDay},
        {"Saturday 00:00 starts the three-day slot 2, which ends Tuesday 00:00", kTuesday + 4 * kDay, base + 2,
         EventLengthType::Day3, 3, 6, 3 * kDay},
        {"Monday noon is still slot 2", kTuesday + 6 * kDay + 12 * 3600, base + 2, EventLengthType::Day3, 3, 6,
         12 * 3600},
        {"the next Tuesday is slot 0 of the next week", kTuesday + 7 * kDay, base + 3, EventLengthType::Day2, 2, 1,
         2 * kDay},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No event is started in this test, so the values follow from the clock alone.
        At(c.utc);
        EXPECT_EQ(H::GetId(), c.id);
        EXPECT_EQ(H::GetEventLengthType(), c.length);
        EXPECT_EQ(H::GetEventLength(), c.days);
        EXPECT_EQ(H::GetEventTargetDay(), c.targetDay);
        EXPECT_EQ(H::GetRemainingSeconds(), c.secondsLeft);
    }
}

TEST_F(StarCollectionHelperTest, OpensFromItsOpenLevelOnlyWhenSwitchedOnAndAboveLevelFour) {
    struct Case {
        const char* name;
        bool enabled;
        int level;
        int openLevel;  // as configured; the shipped 12 unless changed
        bool open;
    };
    // The two rows with open level 1 isolate the fixed lower bound: index 4 stays closed although
    // the configured level is met, and index 5 opens.
    const Case cases[] = {
        {"level 12, switched on", true, 12, 12, true},
        {"level 11 is below the open level", true, 11, 12, false},
        {"switched off", false, 30, 12, false},
        {"level index 4 never opens, whatever the open level", true, 4, 1, false},
        {"level index 5 with open level 1", true, 5, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        enabled = c.enabled;
        openLevel = c.openLevel;
        LevelHelper::SetLevelIndex(c.level);
        // Needed for each row, since the open state of the previous row would otherwise still
        // hold.
        Refresh();
        EXPECT_EQ(H::IsOpen(), c.open);
        EXPECT_EQ(H::IsActive(), c.open);
    }
}

TEST_F(StarCollectionHelperTest, AWinAddsTenTimesTheMultiplierTruncatedAndCappedAtTheTotal) {
    H::StartEvent();
    struct Case {
        float multiplier;
        int stored;  // progress before
        // The answer is the full amount won, for display; the added part is what still fitted into
        // the record.
        int answered, added;
    };
    // The short steps add up to 10 + 30 + 40 + 60 + 80 = 220. At 2.25 the win is 22.5, cut to 22;
    // at 210 a win of 30 stores 10.
    const Case cases[] = {
        {1.0f, 0, 10, 10},  {1.5f, 0, 15, 15},
        {2.25f, 0, 22, 22}, {3.0f, 210, 30, 10},  // 220 in all: the last 10 are stored, 30 are shown
        {2.0f, 220, 20, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.multiplier);
        // Changes only Progress in the record read back, so the id of the running event is kept.
        auto data = H::GetPersistedData();
        data.Progress = c.stored;
        H::SetPersistedData(data);
        EXPECT_EQ(H::AddProgress(c.multiplier, H::INCREASE_PROGRESS_COUNT, false), c.answered);
        EXPECT_EQ(H::GetPersistedData().Progress, c.stored + c.added);
        EXPECT_EQ(H::GetLastAddedProgress(), c.added);
    }
    // The last row leaves the progress at 220, the full total.
    EXPECT_TRUE(H::IsEventCompleted(false));
    // The debug addition ignores the multiplier.
    auto data = H::GetPersistedData();
    data.Progress = 0;
    H::SetPersistedData(data);
    // With the same multiplier a normal win would give 22.
    EXPECT_EQ(H::AddProgress(2.25f, 10, true), 10);
}

TEST_F(StarCollectionHelperTest, AnAdditionCompletingTwoStepsPaysBothOnceAndReportsEachTouchedStep) {
    H::StartEvent();
    // The reports below carry this total multiplier, not the 4.0 passed to AddProgress, so it has
    // to be known beforehand.
    ASSERT_FLOAT_EQ(MultiplierManager::GetTotalMultiplier(), 1.0f);
    const int coins = Coins();
    // Remembered as an offset, so that reports sent earlier are not counted among the three of
    // this addition.
    const int reportsBefore = static_cast<int>(analytics->Named("star_collection").size());
    // 5 stars in step 0, then 40 more: step 0 (10) and step 1 (30) complete, 5 go into step 2.
    auto data = H::GetPersistedData();
    data.Progress = 5;
    H::SetPersistedData(data);
    EXPECT_EQ(H::AddProgress(4.0f, 10, false), 40);
    // With true the index is the step before the addition, with false the step after it. The total
    // of 45 lies 5 past the 40 stars that close step 1.
    EXPECT_EQ(H::GetStepDataIndex(true), 0);
    EXPECT_EQ(H::GetStepDataIndex(false), 2);
    EXPECT_TRUE(H::IsRewardWon());
    EXPECT_EQ(H::GetProgressInStep(2, false), 5);
    // The x2 reward is held in seconds: 15 minutes are 900.
    const std::vector<RewardData> earned{{T::Currency1, 25}, {T::X2Multiplier, 900}};
    EXPECT_EQ(H::GetEarnedRewardData(), earned);
    const auto withIndex = H::GetEarnedRewardDataWithIndex();
    ASSERT_EQ(withIndex.size(), 2u);
    EXPECT_EQ(withIndex[0].first, 0);
    EXPECT_EQ(withIndex[1].first, 1);

    // Granted now, held back for the reward screen; one report per grant.
    EXPECT_EQ(Coins(), coins + 25);
    // With true the amount still held back is left out, so the reward screen can count up from the
    // old balance to the new one.
    EXPECT_EQ(InventoryHelper::GetInventoryItem(T::Currency1, true), coins);
    EXPECT_EQ(InventoryHelper::GetInventoryItem(T::X2Multiplier), 900);
    EXPECT_EQ(Gains("star_collection"), 1);
    EXPECT_EQ(Gains("collection_event"), 1);
    EXPECT_EQ(Count("inventory_gain"), 2);

    const auto reports = analytics->Named("star_collection");
    ASSERT_EQ(static_cast<int>(reports.size()) - reportsBefore, 3);
    struct Expected {
        const char *current, *completed, *points, *cumulative, *target;
    };
    // The 40 stars are split as 5 + 30 + 5. Step 0 already held 5, so it reports 5 earned but 10
    // cumulative. Stages count from 1, and the third row has completed stage 2 because its own
    // step is still open.
    const Expected expected[] = {{"1", "1", "5", "10", "10"}, {"2", "2", "30", "30", "30"}, {"3", "2", "5", "5", "40"}};
    // The event info is the id, the slot's start and its end: "8766,1767657600,1767830400".
    const std::string info =
        std::to_string(3 * kWeek) + "," + std::to_string(kTuesday) + "," + std::to_string(kTuesday + 2 * kDay);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const auto& e = reports[static_cast<size_t>(reportsBefore + i)];
        EXPECT_EQ(Text(e, "collection_event_info"), info);
        EXPECT_EQ(Text(e, "current_stage"), expected[i].current);
        EXPECT_EQ(Text(e, "completed_stage"), expected[i].completed);
        EXPECT_EQ(Text(e, "points_earned"), expected[i].points);
        EXPECT_EQ(Text(e, "cum_points_earned"), expected[i].cumulative);
        EXPECT_EQ(Text(e, "stage_target"), expected[i].target);
        EXPECT_EQ(Text(e, "multiplier"), "1.0");
    }

    // The next addition inside step 2 pays nothing more.
    EXPECT_EQ(H::AddProgress(1.0f, 10, false), 10);
    EXPECT_FALSE(H::IsRewardWon());
    EXPECT_TRUE(H::GetEarnedRewardData().empty());
    EXPECT_EQ(Count("inventory_gain"), 2);
}

// A clock moved back (by the device's clock, the debug offset or a time zone)
// never starts a fresh event: only a later slot does, so no step pays twice.
TEST_F(StarCollectionHelperTest, AClockMovedBackKeepsTheStoredEventAndPaysNoStepTwice) {
    const int slot0 = 3 * kWeek;
    struct Move {
        const char* name;
        int64_t to;      // the manual clock, UTC
        int offsetDays;  // the stored debug offset "time_offset", in days
        int localHours;  // the device's zone
    };
    const Move moves[] = {
        {"back into the previous slot", kTuesday - 3600, 0, 0},
        {"back a whole week", kTuesday - 7 * kDay + 3600, 0, 0},
        {"a local zone 14 hours ahead", kTuesday + 3600, 0, 14},
        {"a local zone 11 hours behind", kTuesday + 3600, 0, -11},
        {"a debug offset of minus two days", kTuesday + 3600, -2, 0},
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(m.name);
        At(kTuesday + 3600);
        // The offset and the record outlive a restart, so both are reset before the next move;
        // otherwise it would begin with the previous move's event.
        PersistenceManager::Set(DateTimeUtils::PersistedTypes::TimeOffset, 0);
        H::SetPersistedData({});
        PersistenceManager::Set(H::PersistedTypes::StarCollectionPersistedData, "");
        ASSERT_TRUE(H::IsEventFinished());
        H::StartEvent();
        ASSERT_EQ(H::GetPersistedData().Id, slot0);
        const int coins = Coins();
        H::AddProgress(1.0f, 10, false);  // step 0 done: 25 coins
        ASSERT_EQ(Coins(), coins + 25);

        // Stored before the restart so that the next run begins with the offset already in force.
        PersistenceManager::Set(DateTimeUtils::PersistedTypes::TimeOffset, m.offsetDays * static_cast<int>(kDay));
        Restart();
        // The clock moves between Restart and Start, so initialization itself runs at the earlier
        // time.
        engine::Clock::UseManual(m.to, m.localHours * 3600);
        Start();
        EXPECT_EQ(Coins(), coins + 25);
        // The current slot may be older than the stored one: back a whole week gives 8763 against
        // 8766. A plain test for unequal ids would wrongly end the event here.
        EXPECT_LE(H::GetId(), slot0);
        EXPECT_FALSE(H::IsEventFinished()) << "the stored event holds until real time passes its slot";
        // Must leave the record alone while the event is unfinished; a fresh record would set the
        // progress to 0 and let step 0 pay again.
        H::StartEvent();
        EXPECT_EQ(H::GetPersistedData().Id, slot0);
        EXPECT_EQ(H::GetPersistedData().Progress, 10);
        // Goes from 10 to 20, inside step 1, which closes at 40.
        EXPECT_EQ(H::AddProgress(1.0f, 10, false), 10);
        EXPECT_EQ(Coins(), coins + 25) << "step 0 is not paid again";
        // The stored slot still ends Thursday 00:00, however far back the clock went.
        EXPECT_EQ(H::GetRemainingSeconds(), kTuesday + 2 * kDay - DateTimeUtils::GetSecondsSinceEpochUTC());
        EXPECT_NE(H::GetRemainingTimeString(), "ENDED");
    }
}

TEST_F(StarCollectionHelperTest, TheNextSlotEndsTheEventAndStartsAFreshOne) {
    H::StartEvent();
    // Leaves 20 stars in the record, so the zero after the next start shows a real reset.
    H::AddProgress(2.0f, 10, false);
    EXPECT_EQ(H::GetRemainingTimeString(), DateTimeUtils::GetSecondsString(2 * static_cast<int>(kDay) - 3600));
    At(kTuesday + 2 * kDay + 60);  // Thursday's slot
    EXPECT_TRUE(H::IsEventFinished());
    EXPECT_EQ(H::GetRemainingTimeString(), "ENDED");
    EXPECT_TRUE(H::IsBarActive()) << "a finished event still collects until the next one starts";
    // Added just before the new start, so the activation count has to be 0 after StartEvent
    // despite a recent x2.
    MultiplierManager::AddX2Multiplier(X2MultiplierSourceType::Rewarded, 60, "test");
    H::StartEvent();
    const auto data = H::GetPersistedData();
    // Thursday's slot 1 of the same week, id 8767.
    EXPECT_EQ(data.Id, 3 * kWeek + 1);
    EXPECT_EQ(data.Progress, 0);
    EXPECT_EQ(data.EventLengthType, EventLengthType::Day2);
    EXPECT_EQ(H::GetLastAddedProgress(), 0);
    EXPECT_EQ(PersistenceManager::Get(MultiplierManager::PersistedTypes::X2MultiplierActivationCountForStarCollection),
              0);
    EXPECT_FALSE(H::IsEventFinished());
    // Saturday: the long slot reads the long file (seven steps).
    At(kTuesday + 4 * kDay + 60);
    H::StartEvent();
    EXPECT_EQ(H::GetPersistedData().EventLengthType, EventLengthType::Day3);
    EXPECT_EQ(H::GetCollectionLength(), 7);
}

TEST_F(StarCollectionHelperTest, TheBarIsActiveUntilTheCompletingAdditionHasBeenShown) {
    H::StartEvent();
    auto data = H::GetPersistedData();
    // Five short of the total, so the next win of 10 completes the event and stores 5.
    data.Progress = 215;
    H::SetPersistedData(data);
    EXPECT_TRUE(H::IsBarActive());
    H::AddProgress(1.0f, 10, false);
    EXPECT_TRUE(H::IsEventCompleted(false));
    EXPECT_TRUE(H::IsBarActive()) << "the last addition is still to be shown";
    // A completed event has an index one past the last step, and the current step is then null;
    // code that uses the step must check for this first.
    EXPECT_EQ(H::GetStepDataIndex(false), H::GetCollectionLength());
    EXPECT_EQ(H::GetCurrentStepData(false), nullptr);
    // Clearing the last addition is what switches the bar off; completion alone does not.
    H::ResetLastAddedProgress();
    EXPECT_FALSE(H::IsBarActive());
}

TEST_F(StarCollectionHelperTest, AStepFileThatIsMissingOrBrokenKeepsTheCollectionClosed) {
    // The fixture's own provider gives no answer for the difficulty, so this one decides it. The
    // event is switched on and the level is high enough, which leaves the step file as the reason
    // for staying closed.
    ConfigSystem::AddConfigValueProvider([](ConfigKey key) -> std::optional<std::string> {
        if (key == ConfigKey::StarCollectionDifficulty) return "9";
        return std::nullopt;
    });
    Refresh();
    EXPECT_FALSE(H::IsOpen());
    EXPECT_FALSE(H::IsBarActive());
    EXPECT_NE(Logs().AllText().find("StarCollectionDataShort9"), std::string::npos);
}

TEST_F(StarCollectionHelperTest, AnUnreadableRecordIsReplacedByAFreshOne) {
    PersistenceManager::Set(H::PersistedTypes::StarCollectionPersistedData, "{not json");
    // Reading is enough to replace the broken text, as the stored string below shows. Id 0 counts
    // as finished, so a later StartEvent can begin normally.
    const auto data = H::GetPersistedData();
    EXPECT_EQ(data.Id, 0);
    EXPECT_EQ(data.Progress, 0);
    EXPECT_TRUE(H::IsEventFinished());
    EXPECT_EQ(PersistenceManager::Get(H::PersistedTypes::StarCollectionPersistedData),
              R"({"EventLengthType":0,"Id":0,"Progress":0,"WinStreakStartStep":2147483647})");
}

// The step during which the player reached the win-streak multiplier's open
// level (12 shipped): 0 when reached before the event, int max until then.
TEST_F(StarCollectionHelperTest, TheWinStreakStartStepIsTheStepDuringWhichItsOpenLevelWasReached) {
    // The levels 11 and 12 used below lie on either side of this value.
    ASSERT_EQ(WinStreakMultiplierManager::OpenLevel(), 12);
    // Set before StartEvent, which stores 0 when the open level is already reached and int max
    // when it is not.
    LevelHelper::SetLevelIndex(11);
    H::StartEvent();
    EXPECT_EQ(H::GetPersistedData().WinStreakStartStep, std::numeric_limits<int>::max());
    H::AddProgress(1.0f, 10, false);  // step 1 done, still below the open level
    EXPECT_EQ(H::GetPersistedData().WinStreakStartStep, std::numeric_limits<int>::max());
    EXPECT_EQ(Text(analytics->Named("star_collection").back(), "is_updated"), "0");
    LevelHelper::SetLevelIndex(12);
    H::AddProgress(1.0f, 10, false);  // during step 2
    // The stored step counts from 1: the total goes from 10 to 20, inside the second step, whose
    // index is 1.
    EXPECT_EQ(H::GetPersistedData().WinStreakStartStep, 2);
    EXPECT_EQ(Text(analytics->Named("star_collection").back(), "is_updated"), "1");
    // Moves the total to 50, into the third step, where a repeated update would have stored 3.
    H::AddProgress(1.0f, 30, false);
    EXPECT_EQ(H::GetPersistedData().WinStreakStartStep, 2) << "set once";

    At(kTuesday + 2 * kDay + 60);  // the next slot, already at the open level
    H::StartEvent();
    EXPECT_EQ(H::GetPersistedData().WinStreakStartStep, 0);
}

}  // namespace
}  // namespace quorlin
