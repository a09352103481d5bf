#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "game/Modules/Analytics/ParameterDictionary.h"
#include "game/Modules/Feature/SeasonalEvent/SeasonalEventData.h"
#include "game/Modules/UI/RewardScreen/RewardScreenType.h"
#include "game/Modules/UI/ScreenType.h"
#include "game/Modules/Utility/Inventory/RewardData.h"
#include "game/Modules/Utility/Notification/NotificationContent.h"

namespace quorlin {

// The seasonal collection event: inside a configured window, from an open
// level, every won level adds seasonal items to one progress counter; two
// stage thresholds unlock two stages of a one-time store offer that grants
// the rewards of the stage reached. The window's record is re-derived from
// the configuration at every scene change; each query reads it anew.
class SeasonalEventHelper {
public:
    // Entries of the level-success parameters.
    static constexpr const char* EventActiveKey = "seasonal_event_active";
    static constexpr const char* EventCollectibleAmount = "seasonal_event_collection_amount";
    static constexpr const char* EventCollectibleMultipliedAmount = "seasonal_event_collection_multiplied_amount";
    struct AnalyticsEventTypes {
        static constexpr const char* SeasonalEvent = "seasonal_event";
    };
    static constexpr const char* Source = "seasonal_event";
    struct NotificationData {
        static constexpr const char* NotificationTitle = "Love is on the roads !";
        static constexpr const char* NotificationDescription =
            "Embrace our new combo mechanic to enjoy new Valentine's Day offers.";
    };

    // Start-up hook: the status at each scene unload, the win's analytics,
    // the evening notification and the offer's purchase notice.
    static void Initialize();
    static void UpdateEventStatus();

    static bool IsEventTimeEnded();
    static bool IsEventCompleted();
    static bool IsEventActive();
    static SeasonalEventGamePlayType GetActiveEventType();
    // {0, stage 1 points, stage 2 points}; the last is the total.
    static std::array<int, 3> Phases();
    static int GetActivePhase();
    static bool CanPurchase();
    static bool IsNotificationAvailable();
    static bool IsCurrentPhaseShown();
    static bool IsEventEverShown();
    static bool IsEventProgressFull();
    static float GetDelayedProgressRatio();
    static int GetTotalProgressDuration();
    static int GetEventStartTime();
    static std::string GetRemainingTimeString();
    static RewardScreenType GetRewardScreenType();
    static ScreenType GetActiveEventScreenType();

    // A win's collection, written into the level-success parameters and added
    // to the progress; the menu shows it later.
    static void OnLevelSuccess(ParameterDictionary& parameters, float progress, float multipliedProgress);
    static void IncreaseSeasonalEventProgress(int amount);
    static void TriggerCollection();
    static bool ShouldShowInFlow(bool isAfterWin);
    static void OnPopUpShow();
    static void UpdateShownData();
    // Grants the rewards of stage `phase` (delayed, for the reward screen's
    // flight) and returns them; a stage without a table entry grants nothing.
    static std::vector<RewardData> GiveRewards(int phase);
    // The offer's product granted, whether the store answered at once or
    // approved it later: the stage's rewards and the purchase are recorded,
    // once. Answers whether this call recorded it.
    static bool RecordPurchase();
    // The rewards granted by the last recorded purchase, for its reward screen.
    static const std::vector<RewardData>& LastPurchaseRewards();
    static int LastPurchasePhase();
    static float LastProgress();
    static void SetLastProgress(int value);
    static void ScheduleNotification(std::vector<NotificationContent>& contents, int dayOffset, int hour);

    // (collected, progress ratio): the menu shows a collection.
    static engine::Sink<int, float> OnProgress();
    // The offer was bought.
    static engine::Sink<> onEventPurchase();

    // Debug console.
    static void ResetProgressSR();
    static int ProgressSR();
    static void ProgressSR(int value);
};

}  // namespace quorlin
