#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "game/Modules/Utility/Inventory/RewardData.h"
#include "game/Modules/Utility/Persistence/PersistedItem.h"

namespace quorlin {

// The two forms of the event: hats for levels won within a time limit, hearts
// for combos of quick seatings.
enum class SeasonalEventGamePlayType { TimeLimited = 0, Combo = 1 };

// The player's record of one event window, stored whole as one JSON string.
struct SeasonalEventPersistedData {
    // 0 while no event runs for the player (none configured, or switched off:
    // then the rest of the window's record is kept for when it comes back).
    int EventStartTime = 0;
    int EventEndTime = 0;
    int Progress = 0;  // items collected, capped at the last stage's points
    bool IsPurchased = false;
    // Per phase (0, 1, 2): the event screen was shown while it was the active one.
    std::array<bool, 3> ShownPhases{false, false, false};
    // The level index of the win that first took the progress above stage 1.
    int EventCompleteLevel = 0;
    bool IsFirstShown = false;  // the menu flow has shown the event screen

    bool operator==(const SeasonalEventPersistedData&) const = default;
};

// "EventData/SeasonalEventRewards": entry k - 1 holds the rewards of stage k.
struct SeasonalEventRewardData {
    std::vector<quorlin::RewardData> RewardData;
};
struct SeasonalEventRewards {
    std::vector<SeasonalEventRewardData> Phases;
};

// The stored record and the reward table of the seasonal event.
class SeasonalEventData {
public:
    struct PersistedTypes {
        static inline const PersistedItem<std::string> SeasonalEventPersistedData{"SeasonalEventPersistedData", ""};
    };
    static constexpr const char* RewardsFileName = "EventData/SeasonalEventRewards";

    // Read once and cached; a missing or malformed file is an empty table (logged).
    static const SeasonalEventRewards& EventRewards();
    // The stored record; an empty store is the empty record, stored at once.
    // An unreadable one reads as empty (logged) and is replaced at the next write.
    static SeasonalEventPersistedData GetPersistedData();
    static SeasonalEventPersistedData GetEmptyParameters();
    static void UpdatePersistedData(const SeasonalEventPersistedData& data);
    static void UpdateProgress(int progress);
    static void ResetEvent();
    // Records the current level index as the completing win, once.
    static void TryUpdateEventWinLevel();

    static std::string ToJsonText(const SeasonalEventPersistedData& data);
    static std::optional<SeasonalEventPersistedData> FromJsonText(const std::string& text);
};

}  // namespace quorlin
