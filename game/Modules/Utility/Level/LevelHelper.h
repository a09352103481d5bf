#pragma once
#include <string>
#include <vector>

#include "game/Game/LevelCategory.h"
#include "game/Game/LevelType.h"
#include "game/Modules/Utility/Inventory/RewardData.h"
#include "game/Modules/Utility/Level/LevelInfo.h"
#include "game/Modules/Utility/Persistence/PersistedItem.h"

namespace quorlin {

// The bookkeeping of the main level line: the level the player is on (from
// 1, never looping), its level-file number (looping over the last part of the
// levels index), its row of the index, the attempts at it, the advance on a
// win, milestone events, the level keys of every analytics event and the
// limit overrides from configuration. Values are read from the preference
// store on every call.
class LevelHelper {
public:
    struct PersistedTypes {
        static inline const PersistedItem<int> MainLevelIndex{"MainLevelIndex", 1};
        static inline const PersistedItem<int> LastStartedLevelAttemptNumber{"LastStartedLevelAttemptNumber", 0};
        static inline const PersistedItem<int> LastStartedMainLevelIndex{"LastStartedMainLevelIndex", 1};
        static inline const PersistedItem<std::string> LastStartedLevelAttemptId{"LastStartedLevelAttemptId", ""};
        static inline const PersistedItem<int> LastStartedLevelStageNumber{"LastStartedLevelStageNumber", 1};
        static inline const PersistedItem<int> ActiveSessionPassedLevelCount{"ActiveSessionPassedLevelCount", 0};
        static inline const PersistedItem<int> LevelFolderSROverride{"LevelFolderSROverride", -1};
    };

    // Analytics keys of the level system.
    static constexpr const char* MainLevelIndexKey = "main_level_index";
    static constexpr const char* LevelIndexKey = "level_index";
    static constexpr const char* LevelStageIndexKey = "level_stage_index";
    static constexpr const char* AttemptIdKey = "attempt_id";
    static constexpr const char* AttemptCountKey = "attempt_count";
    static constexpr const char* LevelFolderKey = "level_folder";

    // Start-up hook: resets the session's win count, registers the win and
    // stage handlers with the game-event hub and the level keys with analytics.
    static void Initialize();

    static int GetLevelIndex();
    static void SetLevelIndex(int index);
    // The level-file number of a main level index. Before a levels index was
    // loaded the index itself (logged).
    static int GetRealLevelIndex(int index);
    // The index row of the level's file; a default row (Normal, no coins)
    // before a levels index was loaded (logged).
    static LevelInfo GetLevelInfo(int index);
    static LevelType GetLevelType(int index);
    static std::vector<RewardData> GetRewardDataForLevel(int index);
    static int GetStageCount(int levelIndex);

    static int GetLevelAttemptNumber();
    static std::string GetAttemptId();
    static void SetAttemptId();
    static int GetActiveSessionPassedLevelCount();
    static void OnGameControllerAwake(LevelCategory levelLoadType, int index);

    // A configured move limit of the level; -1 and false when none applies.
    static bool TryGetMoveLimitOverride(int levelIndex, const std::string& stageExtension, int& moveLimitOverride,
                                        LevelCategory levelCategory);
    // A configured level time in seconds; -1 and false when none applies.
    static bool TryGetTimeLimitOverride(int levelIndex, int& timeLimitOverride);

    static int GetLevelFolderValue();
    static std::string GetLevelPath(int levelFolder);

    // Milestone event of a completed main level (attribution and analytics).
    static void SendMilestoneEvent(int levelIndex);
};

}  // namespace quorlin
