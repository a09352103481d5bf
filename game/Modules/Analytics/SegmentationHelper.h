#pragma once
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Event.h"
#include "game/Modules/Utility/Persistence/PersistedItem.h"

namespace quorlin {

enum class SegmentGroup { Cohort = 0, IAP = 1, WinStreak = 2, eCPM = 4 };
enum class PlayerSegment { NonPayer = 2, Payer = 3, BeforeWinStreak = 4, WinStreak = 5 };
const char* SegmentGroupName(SegmentGroup group);
const char* PlayerSegmentName(PlayerSegment segment);
std::optional<SegmentGroup> ParseSegmentGroup(const std::string& name);
std::optional<PlayerSegment> ParsePlayerSegment(int value);

struct SegmentData {
    PlayerSegment Segment = PlayerSegment::NonPayer;
    int Level = 0;      // the level index when the segment was entered
    int StartTime = 0;  // seconds since 1970 UTC
    bool operator==(const SegmentData&) const = default;
};

// The whole segment history, oldest first per group.
struct SegmentGroupData {
    std::map<SegmentGroup, std::vector<SegmentData>> Segments;
};

// The player's segments per group (payer or not; before or in a win
// streak), kept as a history that only grows. The current segment of each
// group goes with every analytics event.
class SegmentationHelper {
public:
    struct PersistedTypes {
        static inline const PersistedItem<std::optional<std::string>> PlayerSegmentData{"PlayerSegmentData",
                                                                                        std::nullopt};
    };
    // The tracked groups in order, with their segments in order: a segment's
    // position is its index in "segment_data".
    static const std::vector<std::pair<SegmentGroup, std::vector<PlayerSegment>>>& SegmentGroupValues();
    static PlayerSegment DefaultValue(SegmentGroup group);

    // Start-up hook before the first scene: subscribes the two contributors
    // of common event parameters.
    static void RegisterToGameEventHub();

    // The group's last entry; {default segment, 0, 0} without history.
    static SegmentData GetPlayerSegment(SegmentGroup group);
    static void UpdateSegmentGroupData(SegmentGroup segmentGroup, PlayerSegment segment, int level, int time);
    // The stored history, read anew; unreadable entries are skipped with a warning.
    static SegmentGroupData GetSegmentData();
    // The first entry of the group with that segment.
    static bool TryGetSegmentDataForUser(SegmentGroup group, PlayerSegment segment, SegmentData& data);
    // The group's history behind a default entry {default segment, 0, 0}.
    static std::vector<SegmentData> GetPlayerSegmentList(SegmentGroup group);
    static PlayerSegment IAPSegment();
    static PlayerSegment WinStreakSegment();
    static void BecomePayer();
    static void BecomeNonPayer();
    // "segment_data": each tracked group's current position then "," and a
    // final "-1,": a non-payer before a win streak is 0,0,-1,
    static std::string ParseSegmentationDataToString();
    static void DebugSegmentationData();
};

}  // namespace quorlin
