#pragma once
#include <array>

#include "game/Game/GameType.h"
#include "game/Modules/Analytics/ParameterDictionary.h"
#include "game/Modules/Utility/Persistence/PersistedItem.h"
#include "game/Modules/Utility/SceneHandler/SceneType.h"

namespace quorlin {

// Counts consecutive wins from its open level on; the count picks the
// win-streak factor of the reward multiplier. Giving up a failed level,
// retrying, quitting, or a run killed inside a Normal level resets it; a
// failed level alone or an accepted end-game offer keeps it. The count lives
// only in the preference store.
class WinStreakMultiplierManager {
public:
    struct PersistedTypes {
        static inline const PersistedItem<int> WinStreakMultiplierStreakCount{"WinStreakMultiplierStreakCount", 0};
    };

    static constexpr int MAX_WIN_STREAK = 7;
    static const std::array<float, MAX_WIN_STREAK + 1> MULTIPLIER_AMOUNTS;
    static constexpr const char* WarningType = "WinStreakMultiplier";
    static constexpr const char* WarningName = "Win Streak Multiplier";
    static constexpr int WarningPriority = 10;

    // Start-up hook before the first scene.
    static void Init();

    static bool IsEnable();
    // Int max while the feature is disabled.
    static int OpenLevel();
    static bool IsOpen();
    static bool IsMultiplierActive();
    static int GetWinStreak();
    static float GetMultiplierAmount(int streak);
    static float GetCurrentMultiplierAmount();

    static void IncreaseStreak();
    static void ResetStreak();
    static void OnLevelSuccessDistribute(ParameterDictionary& parameters);
    static void OnQuitDistribute(ParameterDictionary& parameters);
    static void OnRetryDistribute(ParameterDictionary& parameters);
    static void OnEndGameOfferRejectedDistribute(ParameterDictionary& parameters);
    static void OnSceneUnload(SceneType scene);
    static void OnGameOpenAfterInGameKill(GameType gameType);
    static bool IsWarningExist();
    // Debug console; nothing else calls them.
    static void SetWinStreakSR(int value);
    static void MigrateSegment();
};

}  // namespace quorlin
