#pragma once
#include <map>
#include <vector>

namespace quorlin {

enum class SegmentGroup { Cohort = 0, IAP = 1, WinStreak = 2, eCPM = 4 };
enum class PlayerSegment { NonPayer = 2, Payer = 3, BeforeWinStreak = 4, WinStreak = 5 };

// One entry of a group's history: the segment, the level index at which the
// player entered it and when (UTC seconds).
struct SegmentData {
    PlayerSegment Segment = PlayerSegment::NonPayer;
    int Level = 0;
    int StartTime = 0;
};

// The history of the player's segments per group (payer or not; before or in
// a win streak), stored as "PlayerSegmentData": {"Segments": {"IAP": [{"Segment",
// "Level", "StartTime"}...], "WinStreak": [...]}}, oldest first.
//
// This build keeps the history and its current segment; the analytics
// gatherers that add the segments to every event come with the analytics
// pipeline's player segments.
class SegmentationHelper {
public:
    // The group's last entry; {default segment, 0, 0} without history.
    static SegmentData GetPlayerSegment(SegmentGroup group);
    static void UpdateSegmentGroupData(SegmentGroup group, PlayerSegment segment, int level, int time);
    static std::map<SegmentGroup, std::vector<SegmentData>> GetSegmentData();
};

}  // namespace quorlin
