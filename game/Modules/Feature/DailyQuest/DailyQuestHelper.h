#pragma once
#include <string>
#include <vector>

#include "engine/Event.h"
#include "game/Modules/Feature/DailyQuest/DailyQuestData.h"
#include "game/Modules/Feature/DailyQuest/DailyQuestId.h"
#include "game/Modules/Utility/Persistence/PersistedItem.h"

namespace quorlin {

// The daily quests: every UTC day a set of quests of one of the authored day
// types; claimed quests give stars, stars fill a bar with gift thresholds.
// Below the open level nothing is counted or stored. The three data files
// are read once and checked; a missing or broken one keeps the feature
// closed (logged).
class DailyQuestHelper {
public:
    struct PersistedTypes {
        static inline const PersistedItem<std::string> DailyQuestPersistedData{"DailyQuestPersistedData", ""};
        static inline const PersistedItem<bool> DailyQuestTutorialShown{"DailyQuestTutorialShown", false};
    };

    // Subscribes the progress sources; run once at start.
    static void AddListeners();

    // The one entry for progress: adds amount to quest id of today's record
    // once the player has reached the quests.
    static void AddDailyQuestProgression(DailyQuestId id, int amount);

    // The three files read and valid.
    static bool IsDataValid();
    static int OpenLevel();
    static int RewardedStarReward();
    static int MaxStarCount();
    static const std::vector<int>& giftStars();
    static bool IsEntryLevelPassed();
    static int GetCollectedStarCount();
    static int GetDailyQuestProgression(DailyQuestId id);
    static int GetDailyQuestDayIndex();
    static int GetRewardedUsedCount();
    static const DailyQuestDayData& GetCurrentDayData();
    // The gifts' rewards of today's day type, by gift.
    static const std::vector<std::vector<RewardData>>& GetRewardData();
    static bool IsQuestIndexClaimed(int row);
    static const std::array<bool, DailyQuestPersistedData::RowCount>& GetPersistedClaimData();
    static bool AreAllGiftsClaimed();
    static bool AnyClaimExists();
    static bool IsNotificationAvailable();
    static bool ShouldShowReminderForQuest(DailyQuestId id);

    static void ClaimQuestItem(int starCount, int index);
    static void RewardedUsed();
    // Today's record: the shared empty one below the open level; a record of
    // an earlier UTC day gives way to a fresh one of the next day type (a
    // record of today or of a later day, after a clock moved back, stays).
    static const DailyQuestPersistedData& GetPersistedData();
    static void SetPersistedData(const DailyQuestPersistedData& data);

    static engine::Sink<DailyQuestId> onProgress();
    static engine::Sink<> onQuestChange();
    static engine::Sink<> OnButtonNotificationChange();
    // The quest screen tells the menu button that its notification may have changed.
    static void RaiseButtonNotificationChange();
};

}  // namespace quorlin
