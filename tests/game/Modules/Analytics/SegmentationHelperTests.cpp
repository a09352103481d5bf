/*
 * Checks how a player's segment history is stored, read back and attached to analytics events.
 * Updates append entries to a group's list inside one persisted JSON text, and lookups go back to
 * that text, so tests can seed it directly or compare it literally. SetUp initialises analytics,
 * adds the recorder and registers the helper; Reported then sends a probe event and reads the
 * segment values off the recorded copy.
 */
#include <gtest/gtest.h>

#include "game/Modules/Analytics/AnalyticsManager.h"
#include "game/Modules/Analytics/SegmentationHelper.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"
#include "tests/support/AppFixture.h"
#include "tests/support/RecordingAnalyticsPlatform.h"

namespace quorlin {
namespace {
using Keys = SegmentationHelper::PersistedTypes;

class SegmentationTest : public test::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        Analytics::InitInternal();
        recorder = test::AddRecordingPlatform();
        SegmentationHelper::RegisterToGameEventHub();
    }
    // What every event carries of the segments.
    std::tuple<std::string, std::string, std::string> Reported(ParameterDictionary parameters = {}) {
        AnalyticsManager::SendEvent("probe", std::move(parameters));
        // Reads the newest recorded event, so the probe must have reached the recorder by the time
        // SendEvent returns. The lookups below are dereferenced unchecked and need all three keys
        // to be present.
        const auto& e = recorder->events.back();
        return {e.parameters.TryGet("segment_data")->ToString(), e.customParameters.TryGet("segment_IAP")->ToString(),
                e.customParameters.TryGet("segment_WinStreak")->ToString()};
    }
    std::shared_ptr<test::RecordingAnalyticsPlatform> recorder;
};

TEST_F(SegmentationTest, WithoutHistoryThePlayerIsInEachGroupsDefault) {
    EXPECT_EQ(SegmentationHelper::GetPlayerSegment(SegmentGroup::IAP), (SegmentData{PlayerSegment::NonPayer, 0, 0}));
    EXPECT_EQ(SegmentationHelper::GetPlayerSegment(SegmentGroup::WinStreak).Segment, PlayerSegment::BeforeWinStreak);
    EXPECT_EQ(Reported(), std::make_tuple("0,0,-1,", "NonPayer", "BeforeWinStreak"));
    // A caller's own value is kept.
    EXPECT_EQ(std::get<0>(Reported({{"segment_data", "mine"}})), "mine");
    SegmentData data;
    // The default counts as the current segment and as a list entry, but a segment the player has
    // not entered is reported as not found.
    EXPECT_FALSE(SegmentationHelper::TryGetSegmentDataForUser(SegmentGroup::IAP, PlayerSegment::Payer, data));
    EXPECT_EQ(SegmentationHelper::GetPlayerSegmentList(SegmentGroup::IAP).size(), 1u);
}

// The history only grows: the last entry is current, the first entry of a
// segment tells when the player first entered it.
TEST_F(SegmentationTest, UpdatesAppendTheLaterIsCurrentAndTheFirstEntryIsFound) {
    SegmentationHelper::UpdateSegmentGroupData(SegmentGroup::IAP, PlayerSegment::Payer, 12, 1000);
    EXPECT_EQ(*PersistenceManager::Get(Keys::PlayerSegmentData),
              R"({"Segments":{"IAP":[{"Level":12,"Segment":3,"StartTime":1000}]}})");
    // The number in segment_data is not the stored one: Payer is saved as 3 and reported as 1.
    EXPECT_EQ(Reported(), std::make_tuple("1,0,-1,", "Payer", "BeforeWinStreak"));
    SegmentationHelper::UpdateSegmentGroupData(SegmentGroup::IAP, PlayerSegment::NonPayer, 14, 2000);
    SegmentationHelper::UpdateSegmentGroupData(SegmentGroup::IAP, PlayerSegment::Payer, 20, 3000);
    SegmentationHelper::UpdateSegmentGroupData(SegmentGroup::WinStreak, PlayerSegment::WinStreak, 21, 3100);
    EXPECT_EQ(Reported(), std::make_tuple("1,1,-1,", "Payer", "WinStreak"));
    EXPECT_EQ(SegmentationHelper::GetPlayerSegment(SegmentGroup::IAP).Level, 20);
    Restart();
    SegmentData first;
    ASSERT_TRUE(SegmentationHelper::TryGetSegmentDataForUser(SegmentGroup::IAP, PlayerSegment::Payer, first));
    // Payer was entered at level 12 and again at level 20; the lookup returns the earlier entry,
    // while GetPlayerSegment above returns the later.
    EXPECT_EQ(first, (SegmentData{PlayerSegment::Payer, 12, 1000}));
    const auto list = SegmentationHelper::GetPlayerSegmentList(SegmentGroup::IAP);
    // Three IAP updates plus the default at index 0 make four entries, so the second update, level
    // 14, is at index 2.
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0], (SegmentData{PlayerSegment::NonPayer, 0, 0}));
    EXPECT_EQ(list[2].Level, 14);
}

TEST_F(SegmentationTest, UnreadableEntriesAreSkippedWithAWarningAndTheRestIsKept) {
    // Of the four IAP entries, the text level and the unknown segment 9 are skipped. The third is
    // kept and its extra key ignored; the fourth is kept because a null level reads as 0. The
    // unknown group Gold adds no group.
    PersistenceManager::Set(Keys::PlayerSegmentData,
                            R"({"Segments":{"IAP":[{"Segment":3,"Level":"x"},{"Segment":9},)"
                            R"({"Segment":2,"Level":4,"StartTime":1,"Extra":true},{"Segment":3,"Level":null}],)"
                            R"("Gold":[]},"Other":1})");
    const SegmentGroupData data = SegmentationHelper::GetSegmentData();
    ASSERT_EQ(data.Segments.size(), 1u);
    const auto& iap = data.Segments.at(SegmentGroup::IAP);
    ASSERT_EQ(iap.size(), 2u);
    EXPECT_EQ(iap[0], (SegmentData{PlayerSegment::NonPayer, 4, 1}));
    EXPECT_EQ(iap[1], (SegmentData{PlayerSegment::Payer, 0, 0}));
    EXPECT_TRUE(Logs().Contains("JSON parse error: ", engine::LogLevel::Warning));
    // This text is not complete JSON, so no entry can be rescued: the history reads as empty and
    // an error is logged instead of a warning.
    PersistenceManager::Set(Keys::PlayerSegmentData, "[1,2");
    EXPECT_TRUE(SegmentationHelper::GetSegmentData().Segments.empty());
    EXPECT_TRUE(Logs().Contains("Unknown error: ", engine::LogLevel::Error));
    // The next update writes a whole history again.
    SegmentationHelper::BecomePayer();
    EXPECT_EQ(SegmentationHelper::IAPSegment(), PlayerSegment::Payer);
}

}  // namespace
}  // namespace quorlin
