#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "game/LevelRace/LevelRaceData.h"
#include "game/Modules/Analytics/ParameterDictionary.h"
#include "game/Modules/UI/ScreenType.h"
#include "game/Modules/Utility/Persistence/PersistedItem.h"

namespace quorlin {

// Where the race's built-in files are, and its fixed numbers.
struct LevelRaceFeatureData {
    static constexpr const char* DataPath = "EventData/LevelRace{0}";
    static constexpr int BOT_SEGMENT = 5;
    static constexpr int BotCount = 4;
    static constexpr int DIFFICULTY_LIMIT_LEVEL = 11;
};

// The level race ("Rail Race"): the player and four bots race to win the
// race data's level goal within its time. A race ends when time runs out,
// three racers have finished, or the player has finished; places 1 to 3 win
// rewards. All rules and the stored record live here; the race's screens,
// flow steps and button only call these operations.
class LevelRaceHelper {
public:
    struct PersistedTypes {
        static inline const PersistedItem<std::string> PersistedDataString{"LevelRacePersistedData", ""};
        static inline const PersistedItem<int> EnterCount{"LevelRaceEnterCount", 0};
    };

    static constexpr const char* FIRST_TEXT = "You won the Rail Race!";
    static constexpr const char* SECOND_TEXT = "You finished 2nd and won a prize!";
    static constexpr const char* THIRD_TEXT = "You finished 3rd and won a prize!";
    static constexpr const char* LOSE_TEXT = "You haven't won any prizes. Try your luck in the next race!";
    static constexpr const char* USER_NAME = "<size=45><color=#00FF00><b>YOU</b></color></size>";
    static constexpr const char* _prefabPath = "LevelRaceCompleteBanner";
    static constexpr int _bannerPriority = 1;
    static constexpr const char* AnalyticsEventName = "level_race";
    static constexpr const char* RewardSource = "level_race";

    // Start-up hook before the first scene loads: the scene-unload reset and
    // the level-success banner and progress.
    static void Init();

    static bool IsEnable();
    static int OpenLevel();
    // Enabled, the open level reached, and its built-in files present (the
    // race data, the name list, the banner): without them no race opens.
    static bool IsOpen();
    static bool IsEntryLevelPassed();

    // Null when the race data cannot be read (logged).
    static const LevelRaceEventData* GetEventData();
    static int GetLevelGoal();
    static int GetRaceDuration();

    static const LevelRacePersistedData& GetPersistedData();
    static void SetPersistedData(const LevelRacePersistedData& record);
    static void ResetRace();
    static LevelRaceState GetState();
    static int GetLevelsPassed();
    static int GetPassedSeconds();
    static int GetRemainingSeconds();
    static std::vector<RewardData> GetRewardsForRank(int rank);
    static const LevelRaceBotDifficultyData* GetCurrentDifficultyData();

    static void Participate();
    // Counts a won level: false outside a race, at the goal or once the race has ended.
    static bool TryAddProgress();
    static void ForceSetProgress(int value);
    // -1 as the override: the seconds passed so far.
    static int GetProgressForBot(int botIndex, int passedSecondsOverride = -1);
    // The seconds the bot needs for the whole goal; NeverFinishes for a bot
    // whose counted segments hold a stop (a time of 0 or less) or are missing.
    static int64_t GetFinishDurationForBot(int botIndex);
    static int64_t GetFinishSecondsForBot(int botIndex);
    static constexpr int64_t NeverFinishes = INT64_MAX / 4;
    static std::vector<LevelRaceRankingEntry> GetRankings();
    static bool IsEnded();
    static int GetUserRank();
    static std::string GetLevelCountsString();
    static ScreenType GetScreenTypeToOpen();
    static void EndRace(int userOrder);
    static ParameterDictionary GetEvtParameters(bool isEnd);
    static bool IsNotificationAvailable();
    static bool ShouldShowCompleteBanner();
    static std::string PlaceText(int order);

    // Debug entry point.
    static int LevelRaceProgress();
    static void LevelRaceProgress(int value);

    // Four names for a race joined at `level`, drawn from `seed`: below
    // level 30 two or three generic "Player" names, below 150 one or two,
    // else none; the rest from the built-in list "FakeNames" (blank lines
    // skipped). A list too short for the rest gives generic names.
    static std::vector<std::string> GetFakeNames(int level, int seed);

    [[nodiscard]] static engine::Event<>::Handle OnRaceStart(std::function<void()> listener);

    // The hub's level-success steps (public for tests).
    static void OnLevelSuccessGather(ParameterDictionary& parameters);
    static void OnLevelSuccessDistribute(ParameterDictionary& parameters);
    static void OnSceneUnload();
};

}  // namespace quorlin
