#pragma once
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/Event.h"
#include "game/Game/GameType.h"
#include "game/Modules/Analytics/ParameterDictionary.h"
#include "game/Modules/Feature/WinStreakEvent/WinStreakEventData.h"
#include "game/Modules/UI/ScreenType.h"
#include "game/Modules/Utility/Persistence/PersistedItem.h"

namespace quorlin {

// The win-streak event ("Win Streak Balloons"): a 24-hour run in which each
// won level lifts the player one stage while a share of the bots drops out;
// a lost level ends the run. Prize stages share their coins among the player
// and the bots still in. A day run, and with the night stage switched on a
// night run after a won day run. All rules and the stored record live here.
class WinStreakEventHelper {
public:
    struct PersistedTypes {
        static inline const PersistedItem<std::string> WinStreakEventPersistedDataString{
            "WinStreakEventPersistedDataString", ""};
        static inline const PersistedItem<int> WinStreakEventDailyJoinCount{"WinStreakEventDailyJoinCount", 0};
        static inline const PersistedItem<bool> FirstIntroPopupShowed{"WinStreakEventFirstIntroPopupShowed", false};
    };

    static constexpr const char* _analyticsIdentifier = "win_streak_event";
    static constexpr int _bannerPriority = 0;
    static constexpr int RunSeconds = 86400;
    static constexpr float ExtraDrop = 0.13f;
    static constexpr int ExtraDropStages = 5;
    static constexpr const char* WarningType = "WinStreakEvent";
    static constexpr const char* WarningTitle = "Win Streak Balloons";
    static constexpr int WarningPriority = 100000;
    static constexpr const char* FailedKey = "win_streak_event_failed";

    // Start-up hook before the first scene loads.
    static void Init();

    // Refreshed at every scene unload; closed before the first.
    static bool IsEnable();
    static int OpenLevel();
    static bool IsStage2Enabled();
    static bool IsOpen();

    static bool IsParticipated();
    static bool IsParticipated(EventStage& eventStage);
    static bool CanParticipate(EventStage stage);
    static bool CanParticipate();
    static bool IsEventCompleted(EventStage stage);
    static EventStage GetEventStage();

    static const WinStreakEventPersistedData& GetPersistedData();
    static void SetPersistedData(const WinStreakEventPersistedData& record);
    // Null while the applicable file cannot be read (logged): the event stays closed.
    static const WinStreakEventData* GetEventData();
    static const WinStreakEventData* GetEventData(EventStage stage);

    static void StartEvent(const std::string& source);
    static WinStreakRewardData GetWinStreakEventReward();
    static bool IsStepHasReward(int step);
    static std::pair<bool, std::optional<RewardData>> GetStepRewardData(int step);
    static bool IsStepWinAnimationShow(int step);
    static bool ShouldShowWinAnimation();
    static bool ShouldShowStageBanner();
    static bool ShouldShowIntroPopup(bool forShow, std::string& source, EventStage& eventStage);
    static bool IsInFTUELevel(int level);
    static bool ShouldShowTime();
    static bool IsNotificationAvailable();
    static bool IsWarningExist();
    static std::string _bannerPrefabPath();
    static ScreenType EventScreenType();

    // Seconds-left listeners: told at once and then every second.
    [[nodiscard]] static engine::Event<int>::Handle RegisterTimeTracker(std::function<void(int)> tracker);
    static void RemoveTracker(engine::Event<int>::Handle& handle);

    // How many of `remaining` bots drop at a pass rate: the arithmetic is in
    // single-precision floats, as the rule is (0.9 with 40 bots drops 5).
    static int CalculateDropCount(float adjustedPassRate, int remaining);
    // (passRate, egoUsed, adjusted) of the drop done for a level type.
    static std::tuple<float, bool, float> CalculateBotsDrop(LevelType levelType);

    static const std::vector<BotInfo>& LastDroppedBots();

    // Flags of the flow and the screens.
    static bool& IsFailedForFlow();
    static bool& ShouldShowInGameAnimationAfterDataSetConsumable();
    static bool& ShoudShowWSE2PopUp();

    // The hub's steps, the tick and the scene unload (public for tests).
    static void OnLevelSuccessGather(ParameterDictionary& parameters);
    static void OnLevelSuccessDistribute(ParameterDictionary& parameters);
    static void OnLoseGather(ParameterDictionary& parameters);
    static void OnRetryDistribute(ParameterDictionary& parameters);
    static void OnQuitDistribute(ParameterDictionary& parameters);
    static void OnEndGameOfferRejectedDistribute(ParameterDictionary& parameters);
    static void OnEndGameOfferUsedDistribute(ParameterDictionary& parameters);
    static void OnGameOpenAfterInGameKill(GameType source);
    static void OnSceneUnload();
    static void OnTick();

    // Debug console actions.
    static void IncreaseWinStreakEvent();
    static void CompleteStageSR();
    static void ResetEventSR();
    static void FailEventSR();
};

}  // namespace quorlin
