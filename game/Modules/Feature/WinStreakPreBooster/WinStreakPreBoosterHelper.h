#pragma once
#include <optional>
#include <string>
#include <vector>

#include "game/Game/GameType.h"
#include "game/Modules/Analytics/ParameterDictionary.h"
#include "game/Modules/Feature/WinStreakPreBooster/WinStreakPreBoosterEventData.h"
#include "game/Modules/Monetization/PreBooster/PreBoosterType.h"
#include "game/Modules/Utility/Persistence/PersistedItem.h"

namespace quorlin {

// The stored progress: {"progressCount": 2}.
struct WinStreakPreBoosterPersistedData {
    int progressCount = 0;
};

// The win-streak pre-booster ("Dozevozod'e Varevav"): consecutive wins from
// its open level count into a progress that stops at the table's maximum;
// each stage of progress stands for pre-boosters the next level starts with.
// Giving up a failed level, retrying, quitting, or a run killed inside a
// Normal level sets it back to 0; while it is above 0 the fail and quit
// screens warn. The pre-level screen shows it.
//
// A Normal, main-path level of the game scene from the open level on, with
// progress above 0, starts with the pre-boosters of every stage reached
// (GetProgressRewards), taken as spent pre-boosters are but without touching
// the inventory; the progress stays. Those the level has not opened yet (a
// pre-booster below its own open level) are left out.
class WinStreakPreBoosterHelper {
public:
    struct PersistedTypes {
        static inline const PersistedItem<std::string> WinStreakPreBoosterPersistedData{
            "WinStreakPreBoosterPersistedData", ""};
        static inline const PersistedItem<int> OverriddenWinstreakPreboosterProgress{
            "OverriddenWinstreakPreboosterProgress", -1};
    };

    static constexpr const char* WarningType = "WinStreakPrebooster";
    static constexpr const char* WarningName = "Dozevozod'e Varevav";
    static constexpr int WarningPriority = 400000;

    // Start-up hook before the first scene.
    static void Init();

    static bool Enabled();
    static int OPEN_LEVEL();

    // Read once from the store, then kept; an empty stored text becomes a
    // fresh record with progress 0, stored at once.
    static const WinStreakPreBoosterPersistedData& GetPersistedData();
    static void SetPersistedData(const WinStreakPreBoosterPersistedData& data);
    // The table of the configured number, loaded again when the number
    // changes; an unusable one is logged and reads as a table without stages.
    static const WinStreakPreBoosterEventData& GetEventData();

    // The override when it is 0 or more, else the stored progress.
    static int GetProgressCount();
    static int OverriddenProgress();
    static void OverriddenProgress(int value);
    static int GetMaxProgressCount();
    // What the progress grants, stage by stage, each item its count of
    // times; the progress is taken no further than the maximum and the
    // stages the table has.
    static std::vector<PreBoosterType> GetProgressRewards();
    // The template of a type's in-level look; none when the table has none.
    static std::optional<std::string> GetPreBoosterPrefabs(PreBoosterType type);
    static void ResetProgress();

    static void OnLevelSuccess(ParameterDictionary& parameters);
    static void OnFailingEventsDistribute(ParameterDictionary& parameters);
    static void OnGameOpenAfterInGameKill(GameType gameType);
    static bool IsWarningExist();

    // What the level of the current game scene started with from the
    // streak, taken when the scene was being loaded (empty elsewhere), and
    // the stage it showed.
    static std::vector<PreBoosterType> GetLevelStartRewards();
    static int GetLevelStartStage();
    // The progress clamped for indexing: 0 to the maximum and the stage count.
    static int GetClampedProgress();
};

}  // namespace quorlin
