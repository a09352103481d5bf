#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Clock.h"
#include "engine/Resources.h"
#include "game/Modules/Feature/SeasonalEvent/SeasonalEventData.h"
#include "game/Modules/Feature/SeasonalEvent/SeasonalEventHelper.h"
#include "game/Modules/Feature/SeasonalEvent/SeasonalEventLevelData.h"
#include "game/Modules/Feature/SeasonalEvent/SeasonalEventLevelDataHelper.h"
#include "game/Modules/Monetization/InAppPurchasing/IAPHelper.h"
#include "game/Modules/Utility/Config/ConfigCacheSystem.h"
#include "game/Modules/Utility/Config/ConfigDataValidator.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "game/Modules/Utility/GameEventHub/GameEventHubHelper.h"
#include "game/Modules/Utility/Inventory/InventoryHelper.h"
#include "game/Modules/Utility/Level/LevelAddressableHelper.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/Notification/NotificationContent.h"
#include "game/Modules/Utility/SceneHandler/SceneHandler.h"
#include "game/Modules/Utils/DateTimeUtils.h"
#include "game/Modules/Utils/TimeSpan.h"
#include "sdk/Store/StoreSdk.h"
#include "tests/support/EconomyFixture.h"
#include "tests/support/ShippedContent.h"

namespace quorlin {
namespace {

using Helper = SeasonalEventHelper;
using sdk::StoreSdk;
constexpr int kHour = 3600;

// The event configured around the manual clock's now (ends in two days, 168
// hours long), stages at 50 and 150, open level 10; the player on level 12.
class SeasonalEventHelperTest : public test::EconomyFixture {
protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        ASSERT_TRUE(StartProgram()) << Logs().AllText();
        now = static_cast<int>(engine::Clock::UtcNowSeconds());
        end = now + 48 * kHour;
        ConfigSystem::AddConfigValueProvider([this](ConfigKey key) -> std::optional<std::string> {
            switch (key) {
                case ConfigKey::SeasonalEventEnabled: return enabled ? "true" : "false";
                case ConfigKey::SeasonalEventEndTime: return std::to_string(end);
                case ConfigKey::SeasonalEventDuration: return "168";
                case ConfigKey::SeasonalEventOpenLevel: return "10";
                case ConfigKey::SeasonalEventType: return std::to_string(type);
                case ConfigKey::SeasonalEventGamePlayDurations: return durations;
                default: return std::nullopt;
            }
        });
        LevelHelper::SetLevelIndex(12);
        Update();
    }
    // What a scene change does.
    void Update() {
        ConfigCacheSystem::Clear();
        Helper::UpdateEventStatus();
    }
    static SeasonalEventPersistedData Record() { return SeasonalEventData::GetPersistedData(); }
    static void SetProgress(int progress) { SeasonalEventData::UpdateProgress(progress); }
    // A win collecting `amount` (multiplied) while the level index is `level`.
    void Win(float amount, int level = 0) {
        if (level) LevelHelper::SetLevelIndex(level);
        ParameterDictionary parameters;
        Helper::OnLevelSuccess(parameters, amount, amount);
        lastParameters = parameters;
    }

    int now = 0;
    int end = 0;
    bool enabled = true;
    int type = 0;
    std::string durations = R"({"LevelData": []})";
    ParameterDictionary lastParameters;
};

// The window [start, end), the switch and the open level decide whether the
// event runs; the record follows at each scene change.
TEST_F(SeasonalEventHelperTest, TheWindowTheSwitchAndTheOpenLevel) {
    struct Case {
        const char* name;
        bool enabled;
        int level;
        int endFromNow;
        bool active;
    };
    const Case cases[] = {
        {"inside the window", true, 12, 48 * kHour, true},
        {"at the open level", true, 10, 48 * kHour, true},
        {"below the open level", true, 9, 48 * kHour, false},
        {"switched off", false, 12, 48 * kHour, false},
        {"at its end", true, 12, 0, false},
        {"a second before its end", true, 12, 1, true},
        {"before its start", true, 12, 169 * kHour, false},
        {"at its start", true, 12, 168 * kHour, true},
    };
    for (const Case& c : cases) {
        enabled = c.enabled;
        end = now + c.endFromNow;
        LevelHelper::SetLevelIndex(c.level);
        Update();
        EXPECT_EQ(Helper::IsEventActive(), c.active) << c.name;
        EXPECT_EQ(Helper::IsEventTimeEnded(), !c.active) << c.name;
    }
    enabled = true;
    end = now + 48 * kHour;
    LevelHelper::SetLevelIndex(12);
    Update();
    EXPECT_EQ(Record().EventStartTime, end - 168 * kHour);
    EXPECT_EQ(Record().EventEndTime, end);
    EXPECT_EQ(Helper::GetRemainingTimeString(), "2d");
    EXPECT_EQ(Helper::GetActiveEventScreenType(), ScreenType::SeasonalEventScreenChristmas);
    EXPECT_EQ(Helper::GetRewardScreenType(), RewardScreenType::SeasonalEventChristmas);
    type = 1;
    ConfigCacheSystem::Clear();
    EXPECT_EQ(Helper::GetActiveEventScreenType(), ScreenType::SeasonalEventScreenValentine);
    EXPECT_EQ(Helper::GetRewardScreenType(), RewardScreenType::SeasonalEventValentines);
    type = 2;
    ConfigCacheSystem::Clear();
    EXPECT_EQ(Helper::GetActiveEventScreenType(), ScreenType::None);
}

// Switching the event off (or a configuration that fails for a while) keeps
// the window's record: back on with the same end, the progress and the
// purchase are still there and the offer is not sold again. A new end time
// starts a new event; the first showing and the completing level stay.
TEST_F(SeasonalEventHelperTest, OffAndOnKeepsTheRecordAndANewEndResetsIt) {
    SetProgress(60);
    ASSERT_TRUE(Helper::RecordPurchase());
    Helper::OnPopUpShow();
    Helper::UpdateShownData();
    SeasonalEventData::TryUpdateEventWinLevel();
    enabled = false;
    Update();
    EXPECT_FALSE(Helper::IsEventActive());
    EXPECT_TRUE(Record().IsPurchased);
    EXPECT_EQ(Record().Progress, 60);
    enabled = true;
    Update();
    EXPECT_TRUE(Record().IsPurchased) << "the offer stays bought";
    EXPECT_TRUE(Helper::IsEventCompleted());
    EXPECT_FALSE(Helper::IsEventActive());
    EXPECT_FALSE(Helper::RecordPurchase()) << "granted once";

    LevelHelper::SetLevelIndex(5);  // below the open level: the same
    Update();
    LevelHelper::SetLevelIndex(12);
    Update();
    EXPECT_TRUE(Record().IsPurchased);

    end += 24 * kHour;
    Update();
    const SeasonalEventPersistedData d = Record();
    EXPECT_FALSE(d.IsPurchased);
    EXPECT_EQ(d.Progress, 0);
    EXPECT_EQ(d.ShownPhases, (std::array<bool, 3>{false, false, false}));
    EXPECT_TRUE(d.IsFirstShown);
    EXPECT_EQ(d.EventCompleteLevel, 12);
    EXPECT_EQ(d.EventEndTime, end);
    EXPECT_TRUE(Helper::IsEventActive());
}

// Wins add their truncated multiplied amount up to the total; the menu's
// pending collection, the stage reached and the completing level follow; the
// win's analytics carry the collection and the new progress.
TEST_F(SeasonalEventHelperTest, WinsCollectUpToTheTotalAndReportIt) {
    std::vector<std::pair<int, float>> shown;
    auto onProgress =
        Helper::OnProgress().Subscribe([&](int amount, float ratio) { shown.emplace_back(amount, ratio); });
    // The level controller's order: the feature's gather, then the hub's distribute steps.
    auto win = [&](float amount, int level) {
        LevelHelper::SetLevelIndex(level);
        ParameterDictionary parameters;
        Helper::OnLevelSuccess(parameters, amount, amount * 1.5f);
        GameEventHubHelper::TriggerEvent(GameEventType::LevelSuccess, parameters, std::nullopt);
        lastParameters = parameters;
    };
    win(20, 12);  // 30 collected
    EXPECT_EQ(Record().Progress, 30);
    EXPECT_FLOAT_EQ(*lastParameters.TryGet(Helper::EventCollectibleAmount)->TryGet<float>(), 20.0f);
    EXPECT_FLOAT_EQ(*lastParameters.TryGet(Helper::EventCollectibleMultipliedAmount)->TryGet<float>(), 30.0f);
    EXPECT_FLOAT_EQ(Helper::LastProgress(), 30);
    EXPECT_FLOAT_EQ(Helper::GetDelayedProgressRatio(), 0.0f) << "the bar before the pending collection";
    const auto* event = analytics->Last("seasonal_event");
    ASSERT_NE(event, nullptr);
    const ParameterDictionary expected{{"type", "christmas"},           {"event_start_timestamp", end - 168 * kHour},
                                       {"item_collected", "30"},        {"cum_item_collected", "30"},
                                       {"is_stage_1_reached", "false"}, {"is_stage_2_reached", "false"}};
    for (const auto& [key, value] : expected) {
        const ParamValue* sent = event->parameters.TryGet(key);
        ASSERT_NE(sent, nullptr) << key;
        EXPECT_EQ(*sent, value) << key;
    }
    Helper::TriggerCollection();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].first, 30);
    EXPECT_FLOAT_EQ(shown[0].second, 0.2f);
    Helper::TriggerCollection();
    EXPECT_EQ(shown.size(), 1u) << "shown once";

    win(13.4f, 14);  // 20.1 collects 20: exactly stage 1
    EXPECT_EQ(Record().Progress, 50);
    EXPECT_EQ(Helper::GetActivePhase(), 1);
    EXPECT_TRUE(Helper::IsNotificationAvailable());
    EXPECT_EQ(Record().EventCompleteLevel, 0) << "recorded only above stage 1";
    EXPECT_EQ(analytics->Last("seasonal_event")->parameters.TryGet("is_stage_1_reached")->ToString(), "true");
    win(2, 15);  // 3 more
    EXPECT_EQ(Record().EventCompleteLevel, 15);
    win(100, 16);  // 150 collected, capped
    EXPECT_EQ(Record().Progress, 150);
    EXPECT_EQ(Record().EventCompleteLevel, 15) << "kept from the first time";
    EXPECT_EQ(Helper::GetActivePhase(), 2);
    EXPECT_FLOAT_EQ(Helper::LastProgress(), 150) << "the bar was not full before this win";
    Helper::TriggerCollection();  // the menu shows it
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_FLOAT_EQ(shown[1].second, 1.0f);
    win(10, 17);
    EXPECT_FLOAT_EQ(Helper::LastProgress(), 0) << "judged with the 150 still pending: full";
    EXPECT_EQ(analytics->Last("seasonal_event")->parameters.TryGet("is_stage_2_reached")->ToString(), "true");
    Helper::TriggerCollection();
    EXPECT_EQ(shown.size(), 2u) << "a full bar shows nothing more";
    win(10, 18);
    EXPECT_FLOAT_EQ(Helper::LastProgress(), 0);

    const int sent = Count("seasonal_event");
    enabled = false;
    Update();
    win(10, 19);
    EXPECT_EQ(Count("seasonal_event"), sent) << "no event, no report";
}

// The menu's popup rule: the first showing after a win or not; later only
// after a win that reaches a stage not yet shown, or every ten levels from
// the completing win.
TEST_F(SeasonalEventHelperTest, ThePopupRule) {
    EXPECT_TRUE(Helper::ShouldShowInFlow(false)) << "never shown";
    EXPECT_TRUE(Helper::ShouldShowInFlow(true));
    Helper::OnPopUpShow();
    Helper::UpdateShownData();
    EXPECT_FALSE(Helper::ShouldShowInFlow(false));
    struct Case {
        int progress;
        int level;
        int completeLevel;
        bool shown;
    };
    const Case cases[] = {
        {10, 13, 0, false}, {10, 20, 0, true},  // d is the level itself while nothing completed
        {50, 13, 0, true},                      // stage 1 not yet shown
        {10, 25, 15, true}, {10, 26, 15, false}, {10, 14, 15, false}, {10, 35, 15, true},
    };
    for (const Case& c : cases) {
        SeasonalEventPersistedData d = Record();
        d.Progress = c.progress;
        d.EventCompleteLevel = c.completeLevel;
        SeasonalEventData::UpdatePersistedData(d);
        LevelHelper::SetLevelIndex(c.level);
        EXPECT_EQ(Helper::ShouldShowInFlow(true), c.shown)
            << "progress " << c.progress << " level " << c.level << " completed at " << c.completeLevel;
    }
    SetProgress(50);
    Helper::UpdateShownData();
    LevelHelper::SetLevelIndex(13);
    EXPECT_FALSE(Helper::ShouldShowInFlow(true)) << "stage 1 shown";
    ASSERT_TRUE(Helper::RecordPurchase());
    LevelHelper::SetLevelIndex(20);
    EXPECT_FALSE(Helper::ShouldShowInFlow(true)) << "bought";
}

// A stage's rewards are granted delayed (their flight shows them); a stage
// the table does not hold grants nothing and says so.
TEST_F(SeasonalEventHelperTest, StageRewardsAndStagesWithoutAnEntry) {
    const auto& phases = SeasonalEventData::EventRewards().Phases;
    ASSERT_EQ(phases.size(), 2u) << "one entry per stage";
    for (int stage : {1, 2}) {
        const auto& expected = phases[static_cast<size_t>(stage - 1)].RewardData;
        ASSERT_FALSE(expected.empty());
        const int coins = Coins();
        const int delayed = InventoryHelper::GetInventoryItem(InventoryItemType::Currency1, true);
        EXPECT_EQ(Helper::GiveRewards(stage), expected);
        EXPECT_EQ(Coins(), coins + expected[0].Amount);
        EXPECT_EQ(InventoryHelper::GetInventoryItem(InventoryItemType::Currency1, true), delayed)
            << "the counters wait for the flight";
    }
    for (int stage : {0, 3}) {
        const int coins = Coins();
        Logs().Clear();
        EXPECT_TRUE(Helper::GiveRewards(stage).empty());
        EXPECT_EQ(Coins(), coins);
        EXPECT_TRUE(Logs().Contains("has no rewards", engine::LogLevel::Error)) << stage;
    }
}

// The offer bought with an approval that comes later grants the stage's
// rewards and ends the event from the store's notice, once.
TEST_F(SeasonalEventHelperTest, ADeferredApprovalGrantsTheStageOnce) {
    SetProgress(70);
    const auto& stage1 = SeasonalEventData::EventRewards().Phases.at(0).RewardData;
    const int catalogue = IAPHelper::GetRewards(IAPItemType::seasonal_event).at(0).Amount;
    int purchases = 0;
    auto bought = Helper::onEventPurchase().Subscribe([&] { ++purchases; });
    const int coins = Coins();
    StoreSdk::SetNextOutcome(StoreSdk::Outcome::Defer);
    Buy(IAPItemType::seasonal_event, "seasonal_event");
    ASSERT_TRUE(TickUntil([] { return StoreSdk::IsDialogOpen(); }, 5));
    ASSERT_TRUE(StoreSdk::PressBuy());
    Tick(0.5);
    EXPECT_FALSE(Record().IsPurchased);
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(StoreSdk::ApprovePending(), 1);
    Tick(1);
    EXPECT_TRUE(Record().IsPurchased);
    EXPECT_EQ(Coins(), coins + catalogue + stage1[0].Amount) << Logs().AllText();
    EXPECT_EQ(Helper::LastPurchaseRewards(), stage1);
    EXPECT_EQ(purchases, 1);

    // The product again (a second purchase of the consumable) grants only
    // what the catalogue grants.
    Buy(IAPItemType::seasonal_event, "seasonal_event");
    ASSERT_TRUE(TickUntil([] { return StoreSdk::IsDialogOpen(); }, 5));
    ASSERT_TRUE(StoreSdk::PressBuy());
    Tick(0.5);
    EXPECT_EQ(Coins(), coins + 2 * catalogue + stage1[0].Amount);
    EXPECT_EQ(purchases, 1);
}

// Odd days of the daily reminder carry the event's text while the slot lies
// in the window, the event is on and the offer not bought.
TEST_F(SeasonalEventHelperTest, TheEveningNotification) {
    auto slot = [](int day) {
        std::vector<NotificationContent> contents;
        Helper::ScheduleNotification(contents, day, 20);
        return contents;
    };
    end = DateTimeUtils::GetSecondsSinceEpochLocalOffset(TimeSpan(3, 21, 0, 0));  // ends the evening after day 3's
    Update();
    for (int day = 0; day < 14; ++day) {
        const auto contents = slot(day);
        const bool expected = day % 2 == 1 && day <= 3;
        ASSERT_EQ(contents.size(), expected ? 1u : 0u) << "day " << day;
        if (expected) {
            EXPECT_EQ(contents[0].Title, "Love is on the roads !");
            EXPECT_EQ(contents[0].Description, "Embrace our new combo mechanic to enjoy new Valentine's Day offers.");
        }
    }
    LevelHelper::SetLevelIndex(9);
    EXPECT_TRUE(slot(1).empty()) << "below the open level";
    LevelHelper::SetLevelIndex(12);
    ASSERT_TRUE(Helper::RecordPurchase());
    EXPECT_TRUE(slot(1).empty()) << "bought";
}

// The level time limits: the configured list before the built-in one, which
// covers every level of the shipped levels index; a level in neither has none.
TEST_F(SeasonalEventHelperTest, LevelTimeLimitsFromConfigurationAndTheBuiltInList) {
    ASSERT_TRUE(test::StartShippedContent([this] { TickFrames(1); }));
    LevelAddressableHelper::BeforeSceneLoad(SceneType::Menu);
    ASSERT_TRUE(TickUntil([] { return LevelAddressableHelper::LevelsInfo().has_value(); }, 2));
    std::set<int> builtIn;
    for (const LevelData& entry : SeasonalEventLevelDataHelper::SeasonalEventLevelData().LevelData) {
        EXPECT_GT(entry.Duration, 0);
        builtIn.insert(entry.Level);
    }
    const LevelsInfoData& shipped = *LevelAddressableHelper::LevelsInfo();
    ASSERT_GE(shipped.LevelCount, 40);
    for (int level = 1; level <= shipped.LevelCount; ++level) EXPECT_TRUE(builtIn.count(level)) << level;
    EXPECT_EQ(SeasonalEventLevelDataHelper::GetDurationForLevel(10), 90) << "a hard level";
    durations = R"({"LevelData": [{"Level": 10, "Duration": 33}, {"Level": 10, "Duration": 44}]})";
    ConfigCacheSystem::Clear();
    EXPECT_EQ(SeasonalEventLevelDataHelper::GetDurationForLevel(10), 33) << "the first configured entry";
    EXPECT_EQ(SeasonalEventLevelDataHelper::GetDurationForLevel(11), 60) << "not configured: built in";
    EXPECT_EQ(SeasonalEventLevelDataHelper::GetDurationFromConfig(11), std::nullopt);
    EXPECT_EQ(SeasonalEventLevelDataHelper::GetDurationForLevel(999), 0);

    struct Case {
        const char* text;
        bool valid;
    };
    const Case cases[] = {
        {R"({"LevelData": []})", true},
        {R"({"LevelData": [{"Level": 3, "Duration": 40}]})", true},
        {R"({})", false},
        {R"({"LevelData": [{"Level": 0, "Duration": 40}]})", false},
        {R"({"LevelData": [{"Level": 3, "Duration": -1}]})", false},
        {R"({"LevelData": [{"Level": 3}]})", false},
        {R"(not json)", false},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(ConfigDataValidator::TryValidate("SeasonalEventGamePlayDurations", c.text, error), c.valid) << c.text;
    }
}

}  // namespace
}  // namespace quorlin
