/*
 * Checks how attribution waits for conversion data, stores it, reports it and completes its
 * start-up item. Start runs the hook and the start-up graph, whereas other tests call the helper
 * directly. The wait can end through conversion data, an unreadable text, a ten-second limit or a
 * level win, and the recorder shows which way was taken. Stored values outlive a restart, so tests
 * that play several runs either clear them or rely on them.
 */
#include <gtest/gtest.h>

#include "game/Modules/Analytics/Analytics.h"
#include "game/Modules/Analytics/AttributionHelper.h"
#include "game/Modules/Utility/GameEventHub/GameEventHubHelper.h"
#include "game/Modules/Utility/Initializer/Initializer.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"
#include "tests/support/AppFixture.h"
#include "tests/support/RecordingAnalyticsPlatform.h"

namespace quorlin {
namespace {
using Keys = AttributionHelper::PersistedTypes;

class AttributionTest : public test::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        Analytics::InitInternal();
        recorder = test::AddRecordingPlatform();
    }
    // The start-up road as far as attribution goes: the hook, then the graph.
    void Start() {
        AttributionHelper::Init();
        // Registered before the graph starts, so an early completion cannot be missed. It is
        // separate from the item's own status: a new player gets past the loading screen while
        // attribution is still in progress.
        Initializer::RegisterHolderInitializationComplete([this] { holdersDone = true; });
        Initializer::Initialize([] {});
    }
    InitializationStatus Status() const { return Initializer::GetInitializationStatus(InitializableType::Attribution); }
    // Raises the win event and writes no stored level; the tests set that separately.
    void WinLevel(int index) {
        ParameterDictionary parameters{{"level_index", index}};
        GameEventHubHelper::TriggerEvent(GameEventType::LevelSuccess, parameters, std::nullopt);
    }
    size_t Sent(const std::string& name) const { return recorder->Named(name).size(); }
    // "empty" is a literal word used as a marker, so a wait that ended without data still leaves
    // something for the next start to find.
    bool AllEmpty() const {
        return PersistenceManager::Get(Keys::CONVERSION_DATA_CAMPAIGN_KEY) == std::optional<std::string>("empty") &&
               AttributionHelper::GetConversionData() == "empty" &&
               AttributionHelper::GetConversionMediaSource() == "empty";
    }

    // Starts over as the next run would, keeping the data folder.
    void NextRun() {
        Restart();
        Analytics::InitInternal();
        recorder = test::AddRecordingPlatform();
        holdersDone = false;
    }

    std::shared_ptr<test::RecordingAnalyticsPlatform> recorder;
    bool holdersDone = false;
};

// Who waits how long for the first conversion data, by the level reached.
TEST_F(AttributionTest, NewPlayersWaitWithoutLimitUntilLevelFourOthersHoldTenSeconds) {
    struct Case {
        int level;
        int legacyLevel;
        bool holds;
    };
    // Either level counter alone is enough to make the start hold: 7 with legacy 1 does, and so
    // does 1 with legacy 9.
    for (const Case c : {Case{1, 1, false}, Case{3, 1, false}, Case{7, 1, true}, Case{1, 9, true}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " legacy " << c.legacyLevel);
        NextRun();
        // NextRun keeps the data folder, so the markers of the previous round would complete the
        // item at once. Clearing them brings back the waiting state.
        for (const auto* key : {&Keys::CONVERSION_DATA_KEY, &Keys::CONVERSION_MEDIA_SOURCE_KEY})
            PersistenceManager::Set(*key, "");
        PersistenceManager::Set(LevelHelper::PersistedTypes::MainLevelIndex, c.level);
        PersistenceManager::Set(Keys::LegacyLevelIndex, c.legacyLevel);
        Start();
        TickFrames(2);
        EXPECT_EQ(holdersDone, !c.holds);
        // 9.9 seconds leave the wait open, and 0.2 more carry it past ten.
        Tick(9.9);
        EXPECT_EQ(Status(), InitializationStatus::InProgress);
        Tick(0.2);
        if (c.holds) {
            EXPECT_EQ(Status(), InitializationStatus::Completed);
            EXPECT_TRUE(holdersDone);
            EXPECT_EQ(Sent("on_conversion_data_timeout"), 1u);
        } else {
            // A new player has no time limit: 100 further seconds change nothing, nor does winning
            // level 3. Level 4 ends the wait, reported as a failure with LEVEL_TIMEOUT, not as a
            // timeout event.
            Tick(100);
            EXPECT_EQ(Status(), InitializationStatus::InProgress);
            WinLevel(3);
            EXPECT_EQ(Status(), InitializationStatus::InProgress);
            WinLevel(4);
            EXPECT_EQ(Status(), InitializationStatus::Completed);
            ASSERT_EQ(Sent("on_conversion_data_fail"), 1u);
            EXPECT_EQ(recorder->Last("on_conversion_data_fail")->parameters.TryGet("error")->ToString(),
                      "LEVEL_TIMEOUT");
            EXPECT_EQ(Sent("on_conversion_data_timeout"), 0u);
        }
        EXPECT_TRUE(AllEmpty());
        // Both endings store the markers, but conversion_data_received is sent on the level path
        // alone.
        EXPECT_EQ(Sent("conversion_data_received"), c.holds ? 0u : 1u);
    }
    // Once set, even as "empty", a start holds the loading screen, completes at
    // once and waits for no level.
    NextRun();
    Start();
    TickFrames(2);
    EXPECT_EQ(Status(), InitializationStatus::Completed);
    EXPECT_TRUE(holdersDone);
    WinLevel(4);
    EXPECT_EQ(Sent("on_conversion_data_fail"), 0u);
}

// The helper is a temporary that is gone after the Initialize statement, so the pending callback
// has to live outside it. The two seconds ticked before the data arrives become the duration
// 00:00:02.
TEST_F(AttributionTest, ConversionDataIsStoredAndReportedAndCompletesTheWaitOnce) {
    int completions = 0;
    AttributionHelper().Initialize([&](InitializableType t) {
        EXPECT_EQ(t, InitializableType::Attribution);
        ++completions;
    });
    Tick(2);
    AttributionHelper::OnConversionDataSuccess(
        R"({"campaign":"spring","media_source":"ads","is_first_launch":true,"clicks":3,"cost":null})");
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(AttributionHelper::IsValueSet());
    EXPECT_EQ(AttributionHelper::GetConversionDataCampaign(), "spring");
    EXPECT_EQ(AttributionHelper::GetConversionMediaSource(), "ads");
    const auto* success = recorder->Last("on_conversion_data_success");
    ASSERT_TRUE(success);
    // JSON true becomes "True" and 3 can be read as a 64-bit integer, while the null cost is
    // dropped from the event.
    EXPECT_EQ(success->parameters.TryGet("is_first_launch")->ToString(), "True");
    EXPECT_EQ(*success->parameters.TryGet("clicks")->TryGet<int64_t>(), 3);
    EXPECT_FALSE(success->parameters.ContainsKey("cost"));
    const auto* received = recorder->Last("conversion_data_received");
    ASSERT_TRUE(received);
    EXPECT_EQ(received->parameters.TryGet("duration")->ToString(), "00:00:02");
    EXPECT_EQ(received->parameters.TryGet("isCalledBeforeInit")->ToString(), "False");
    EXPECT_EQ(received->parameters.TryGet("isCallNull")->ToString(), "False");

    // The same campaign again is nothing new; another campaign overwrites
    // the stored values but the item does not complete a second time.
    AttributionHelper::OnConversionDataSuccess(R"({"campaign":"spring","media_source":"other"})");
    // The campaign alone decides: the source "other" is different, yet "ads" stays.
    EXPECT_EQ(AttributionHelper::GetConversionMediaSource(), "ads");
    EXPECT_EQ(Sent("conversion_data_received"), 1u);
    AttributionHelper::OnConversionDataSuccess(R"({"campaign":"summer","media_source":"web"})");
    EXPECT_EQ(AttributionHelper::GetConversionDataCampaign(), "summer");
    EXPECT_EQ(Sent("conversion_data_received"), 2u);
    // True because the first result used up the completion callback.
    EXPECT_EQ(recorder->Last("conversion_data_received")->parameters.TryGet("isCallNull")->ToString(), "True");
    EXPECT_EQ(completions, 1);
}

// The campaign and the raw JSON are stored, but the value counts as set only with a media source,
// so the counter stays at 0 until the unreadable text arrives.
TEST_F(AttributionTest, DataWithoutAMediaSourceIsKeptButTheWaitGoesOn) {
    int completions = 0;
    AttributionHelper().Initialize([&](InitializableType) { ++completions; });
    AttributionHelper::OnConversionDataSuccess(R"({"campaign":"spring"})");
    EXPECT_EQ(AttributionHelper::GetConversionDataCampaign(), "spring");
    EXPECT_EQ(AttributionHelper::GetConversionData(), R"({"campaign":"spring"})");
    EXPECT_FALSE(AttributionHelper::IsValueSet());
    EXPECT_TRUE(Logs().Contains("Media source is empty"));
    EXPECT_EQ(completions, 0);
    // A text the SDK cannot read is reported, and it ends the wait.
    AttributionHelper::OnConversionDataSuccess("not json");
    EXPECT_EQ(Sent("on_conversion_data_exception"), 1u);
    EXPECT_EQ(completions, 1);
}

// The item has not started and has left no callback, hence both flags read "True".
TEST_F(AttributionTest, DataBeforeTheItemStartsCompletesItAtOnceWhenItDoes) {
    AttributionHelper::OnConversionDataSuccess(R"({"campaign":"c","media_source":"m"})");
    const auto* received = recorder->Last("conversion_data_received");
    ASSERT_TRUE(received);
    EXPECT_EQ(received->parameters.TryGet("isCalledBeforeInit")->ToString(), "True");
    EXPECT_EQ(received->parameters.TryGet("isCallNull")->ToString(), "True");
    int completions = 0;
    // Without the stored value (cleared here) the start would wait; the
    // result already handled in this run completes it at once.
    PersistenceManager::Set(Keys::CONVERSION_MEDIA_SOURCE_KEY, "");
    AttributionHelper().Initialize([&](InitializableType) { ++completions; });
    EXPECT_EQ(completions, 1);
}

}  // namespace
}  // namespace quorlin
