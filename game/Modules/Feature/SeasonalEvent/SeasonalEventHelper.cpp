/*
 * Keeps the seasonal event's progress, window and one-time offer in step with the configuration.
 * UpdateEventStatus copies the configured window into the persisted data, and the queries on the
 * event's state judge it from that record. A win goes through OnLevelSuccess, which adds to the
 * stored progress at once and notes the amount in lastProgress until TriggerCollection announces
 * it to the menu. A purchase goes through RecordPurchase, which grants the reached stage's rewards
 * and closes the event.
 */
#include "game/Modules/Feature/SeasonalEvent/SeasonalEventHelper.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/Log.h"
#include "engine/Statics.h"
#include "game/Modules/Analytics/AnalyticsManager.h"
#include "game/Modules/Feature/SeasonalEvent/SeasonalEventLevelData.h"
#include "game/Modules/Monetization/InAppPurchasing/IAPHelper.h"
#include "game/Modules/Utility/Config/ConfigDataValidator.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "game/Modules/Utility/GameEventHub/GameEventHubHelper.h"
#include "game/Modules/Utility/Inventory/InventoryHelper.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/Notification/DailyReminderHelper.h"
#include "game/Modules/Utility/SceneHandler/SceneHandler.h"
#include "game/Modules/Utils/DateTimeUtils.h"
#include "game/Modules/Utils/NumberFormat.h"
#include "game/Modules/Utils/TimeSpan.h"

namespace quorlin {
namespace {

using Data = SeasonalEventData;

// lastProgress is the part of the stored Progress that the menu has not shown yet, so Progress
// minus lastProgress is what the bar has displayed so far. It is held here and not in the
// persisted data.
struct State {
    float lastProgress = 0;
    engine::Event<int, float> onProgress;
    engine::Event<> onEventPurchase;
    std::vector<RewardData> lastPurchaseRewards;
    int lastPurchasePhase = 0;
    engine::Event<SceneType>::Handle sceneUnload;
    GameEventRegistration levelSuccess;
    engine::Event<std::vector<NotificationContent>&, int, int>::Handle reminder;
    IAPHelper::ItemBoughtHandle itemBought;
};
State& S() { return engine::StaticState<State>::Get(); }

int Now() { return DateTimeUtils::GetSecondsSinceEpochUTC(); }
int Stage1() { return ConfigSystem::GetInt(ConfigKey::SeasonalEventStage1Points); }
int Stage2() { return ConfigSystem::GetInt(ConfigKey::SeasonalEventStage2Points); }
// Checks the switch and the open level but not the time window, which IsEventTimeEnded judges from
// the persisted record.
bool IsOpenForPlayer() {
    return ConfigSystem::GetBool(ConfigKey::SeasonalEventEnabled) &&
           LevelHelper::GetLevelIndex() >= ConfigSystem::GetInt(ConfigKey::SeasonalEventOpenLevel);
}

void LevelSuccessDistribute(ParameterDictionary&) {
    if (!SeasonalEventHelper::IsEventActive()) return;
    const SeasonalEventPersistedData d = Data::GetPersistedData();
    AnalyticsManager::SendEvent(SeasonalEventHelper::AnalyticsEventTypes::SeasonalEvent,
                                {{"type", std::string("christmas")},
                                 {"event_start_timestamp", d.EventStartTime},
                                 {"item_collected", FormatOptionalDigits(S().lastProgress, 7)},
                                 {"cum_item_collected", std::to_string(d.Progress)},
                                 {"is_stage_1_reached", std::string(d.Progress >= Stage1() ? "true" : "false")},
                                 {"is_stage_2_reached", std::string(d.Progress >= Stage2() ? "true" : "false")}});
}

void OnItemBought(const IAPTrack& track) {
    if (track.BoughtItem.EnumValue != IAPItemType::seasonal_event) return;
    SeasonalEventHelper::RecordPurchase();
}

}  // namespace

void SeasonalEventHelper::Initialize() {
    State& s = S();
    ConfigDataValidator::AddValidationClass<SeasonalEventLevelData>();
    s.sceneUnload = SceneHandler::OnSceneUnload().Subscribe([](SceneType) { UpdateEventStatus(); });
    s.levelSuccess = GameEventHubHelper::Register(GameEventType::LevelSuccess, nullptr, &LevelSuccessDistribute);
    s.reminder = DailyReminderHelper::OnDailyNotificationTriggered().Subscribe(
        [](std::vector<NotificationContent>& contents, int dayOffset, int hour) {
            ScheduleNotification(contents, dayOffset, hour);
        });
    s.itemBought = IAPHelper::SubscribeOnItemBought(&OnItemBought);
}

void SeasonalEventHelper::UpdateEventStatus() {
    SeasonalEventPersistedData d = Data::GetPersistedData();
    if (IsOpenForPlayer()) {
        const int end = ConfigSystem::GetInt(ConfigKey::SeasonalEventEndTime);
        // The end time serves as the event's identity: moving it, even to prolong a running event,
        // clears progress, purchase and shown stages. A changed duration alone just moves the
        // start.
        if (end != d.EventEndTime) {
            // A new event: what the last one collected and bought goes.
            d.Progress = 0;
            d.IsPurchased = false;
            d.ShownPhases = {false, false, false};
        }
        d.EventStartTime = GetEventStartTime();
        d.EventEndTime = end;
    } else {
        // Switched off or below the open level: no event runs, but the
        // window's record stays, so an event that comes back (a passing
        // configuration fault) neither resets the progress nor sells the
        // offer a second time.
        d.EventStartTime = 0;
    }
    Data::UpdatePersistedData(d);
}

// A start time of 0 marks that no event runs. Otherwise the window includes its start and excludes
// its end: with 1000 and 4600, second 4599 is still inside and 4600 is over. The answer is also
// true before the start.
bool SeasonalEventHelper::IsEventTimeEnded() {
    const SeasonalEventPersistedData d = Data::GetPersistedData();
    const int now = Now();
    return d.EventStartTime == 0 || now < d.EventStartTime || now >= d.EventEndTime;
}

bool SeasonalEventHelper::IsEventCompleted() { return Data::GetPersistedData().IsPurchased; }
bool SeasonalEventHelper::IsEventActive() { return !IsEventCompleted() && !IsEventTimeEnded(); }

SeasonalEventGamePlayType SeasonalEventHelper::GetActiveEventType() {
    return static_cast<SeasonalEventGamePlayType>(ConfigSystem::GetInt(ConfigKey::SeasonalEventType));
}

std::array<int, 3> SeasonalEventHelper::Phases() { return {0, Stage1(), Stage2()}; }

// Searches from the highest stage down, so the first threshold met is the best one reached. With
// thresholds 50 and 100, a progress of 70 gives 1 and 100 gives 2; below 50 the loop runs out and
// gives 0.
int SeasonalEventHelper::GetActivePhase() {
    const int progress = Data::GetPersistedData().Progress;
    const auto phases = Phases();
    for (int i = 2; i > 0; --i)
        if (progress >= phases[static_cast<size_t>(i)]) return i;
    return 0;
}

bool SeasonalEventHelper::CanPurchase() { return GetActivePhase() > 0; }
bool SeasonalEventHelper::IsNotificationAvailable() { return GetActivePhase() > 0 && !IsEventCompleted(); }

bool SeasonalEventHelper::IsCurrentPhaseShown() {
    return Data::GetPersistedData().ShownPhases[static_cast<size_t>(GetActivePhase())];
}

bool SeasonalEventHelper::IsEventEverShown() { return Data::GetPersistedData().IsFirstShown; }

// Judges what the menu has shown so far, not the stored total. With 100 needed, 100 stored and 20
// still pending, 80 counts, so the bar is not full yet.
bool SeasonalEventHelper::IsEventProgressFull() {
    return static_cast<float>(Data::GetPersistedData().Progress) - S().lastProgress >=
           static_cast<float>(GetTotalProgressDuration());
}

float SeasonalEventHelper::GetDelayedProgressRatio() {
    const int total = GetTotalProgressDuration();
    if (total <= 0) return 1;  // no stages configured: nothing left to fill
    return (static_cast<float>(Data::GetPersistedData().Progress) - S().lastProgress) / static_cast<float>(total);
}

int SeasonalEventHelper::GetTotalProgressDuration() { return Stage2(); }

// The duration is in hours, so an end of 1000000 with a duration of 24 starts at 1000000 - 86400 =
// 913600. The sum is done in 64 bits and clamped, since large configured values would overflow an
// int.
int SeasonalEventHelper::GetEventStartTime() {
    const int64_t start = int64_t{ConfigSystem::GetInt(ConfigKey::SeasonalEventEndTime)} -
                          int64_t{ConfigSystem::GetInt(ConfigKey::SeasonalEventDuration)} * 3600;
    return static_cast<int>(std::clamp<int64_t>(start, INT32_MIN, INT32_MAX));
}

std::string SeasonalEventHelper::GetRemainingTimeString() {
    return DateTimeUtils::GetSecondsString(Data::GetPersistedData().EventEndTime - Now());
}

RewardScreenType SeasonalEventHelper::GetRewardScreenType() {
    return GetActiveEventType() == SeasonalEventGamePlayType::Combo ? RewardScreenType::SeasonalEventValentines
                                                                    : RewardScreenType::SeasonalEventChristmas;
}

ScreenType SeasonalEventHelper::GetActiveEventScreenType() {
    switch (GetActiveEventType()) {
        case SeasonalEventGamePlayType::TimeLimited: return ScreenType::SeasonalEventScreenChristmas;
        case SeasonalEventGamePlayType::Combo: return ScreenType::SeasonalEventScreenValentine;
    }
    return ScreenType::None;
}

void SeasonalEventHelper::OnLevelSuccess(ParameterDictionary& parameters, float progress, float multipliedProgress) {
    parameters.Set(EventCollectibleAmount, progress);
    parameters.Set(EventCollectibleMultipliedAmount, multipliedProgress);
    // Fractions are dropped here: 7.9 adds 7 to the progress, while the parameters keep 7.9.
    const int collected = static_cast<int>(std::trunc(multipliedProgress));
    // Judged with the collection still pending from before: a full bar shows nothing more.
    S().lastProgress = IsEventProgressFull() ? 0.0f : static_cast<float>(collected);
    // Must follow the check above, which reads the stored Progress. At 90 of 100 with nothing
    // pending and 10 collected, raising it first would make the bar look full and drop the pending
    // 10.
    IncreaseSeasonalEventProgress(collected);
}

void SeasonalEventHelper::IncreaseSeasonalEventProgress(int amount) {
    SeasonalEventPersistedData d = Data::GetPersistedData();
    // Capped at the stage 2 points, so 95 plus 10 with a total of 100 stores 100. Adding in 64
    // bits keeps a large amount from overflowing before the cap applies.
    const int progress = static_cast<int>(std::min<int64_t>(int64_t{d.Progress} + amount, GetTotalProgressDuration()));
    if (progress > Stage1()) {
        Data::TryUpdateEventWinLevel();
        // Read again because d was copied before the call; writing the old copy back would undo
        // what the call stored.
        d = Data::GetPersistedData();
    }
    d.Progress = progress;
    Data::UpdatePersistedData(d);
}

// Announces a pending collection once. The ratio sent is that of the whole stored progress.
// lastProgress is cleared before the event goes out, so a listener that asks for the delayed ratio
// already gets the new one, and a repeated call finds nothing pending.
void SeasonalEventHelper::TriggerCollection() {
    State& s = S();
    if (s.lastProgress <= 0 || IsEventProgressFull()) return;
    const int total = GetTotalProgressDuration();
    const float ratio =
        total > 0 ? static_cast<float>(Data::GetPersistedData().Progress) / static_cast<float>(total) : 1.0f;
    const int collected = static_cast<int>(std::trunc(s.lastProgress));
    s.lastProgress = 0;
    s.onProgress.Invoke(collected, ratio);
}

// The first showing needs no win. After that only wins count: first for a stage not shown yet,
// then at steps of ten levels, so an EventCompleteLevel of 42 gives 42, 52, 62. The test for a
// negative distance is needed because -10 % 10 is also 0.
bool SeasonalEventHelper::ShouldShowInFlow(bool isAfterWin) {
    if (IsEventCompleted() || IsEventTimeEnded()) return false;
    const SeasonalEventPersistedData d = Data::GetPersistedData();
    if (!d.IsFirstShown) return true;
    if (!isAfterWin) return false;
    if (!IsCurrentPhaseShown()) return true;
    const int sinceComplete = LevelHelper::GetLevelIndex() - d.EventCompleteLevel;
    return sinceComplete >= 0 && sinceComplete % 10 == 0;
}

void SeasonalEventHelper::OnPopUpShow() {
    SeasonalEventPersistedData d = Data::GetPersistedData();
    d.IsFirstShown = true;
    Data::UpdatePersistedData(d);
}

// Marks the stages below the active one too, so progress that jumps from stage 0 to 2 does not
// leave stage 1 unshown.
void SeasonalEventHelper::UpdateShownData() {
    const int active = GetActivePhase();
    SeasonalEventPersistedData d = Data::GetPersistedData();
    for (int i = 0; i <= active; ++i) d.ShownPhases[static_cast<size_t>(i)] = true;
    Data::UpdatePersistedData(d);
}

// Stages count from 1 and the table from 0, so stage 2 reads entry 1, and stage 0 ends in the
// error branch.
std::vector<RewardData> SeasonalEventHelper::GiveRewards(int phase) {
    const auto& phases = Data::EventRewards().Phases;
    if (phase < 1 || phase > static_cast<int>(phases.size())) {
        engine::Log::Error(fmt::format("Seasonal event: stage {0} has no rewards in {1}; nothing is granted", phase,
                                       Data::RewardsFileName));
        return {};
    }
    std::vector<RewardData> rewards = phases[static_cast<size_t>(phase - 1)].RewardData;
    for (const RewardData& reward : rewards) InventoryHelper::AddInventoryItem(reward, Source, "", true);
    return rewards;
}

// The check on the persisted purchase keeps a second notice for the same event from granting
// again. Phase and rewards are stored, and IsPurchased is saved, before onEventPurchase goes out,
// so listeners can read LastPurchaseRewards and see the event as completed.
bool SeasonalEventHelper::RecordPurchase() {
    if (IsEventCompleted()) {
        engine::Log::Warning("Seasonal event: the offer was already recorded as bought; nothing more is granted");
        return false;
    }
    State& s = S();
    s.lastPurchasePhase = GetActivePhase();
    s.lastPurchaseRewards = GiveRewards(s.lastPurchasePhase);
    SeasonalEventPersistedData d = Data::GetPersistedData();
    d.IsPurchased = true;
    Data::UpdatePersistedData(d);
    s.onEventPurchase.Invoke();
    return true;
}

const std::vector<RewardData>& SeasonalEventHelper::LastPurchaseRewards() { return S().lastPurchaseRewards; }
int SeasonalEventHelper::LastPurchasePhase() { return S().lastPurchasePhase; }
float SeasonalEventHelper::LastProgress() { return S().lastProgress; }
void SeasonalEventHelper::SetLastProgress(int value) { S().lastProgress = static_cast<float>(value); }

// Takes odd day offsets, so 1, 3 and 5 but not 2. The moment tested is the reminder's own, not the
// present, and the window comes straight from the configuration, so an event that has not started
// yet can be announced for a day inside it.
void SeasonalEventHelper::ScheduleNotification(std::vector<NotificationContent>& contents, int dayOffset, int hour) {
    if (!IsOpenForPlayer() || dayOffset % 2 == 0 || IsEventCompleted()) return;
    const int at = DateTimeUtils::GetSecondsSinceEpochLocalOffset(TimeSpan(dayOffset, hour, 0, 0));
    if (at < GetEventStartTime() || at > ConfigSystem::GetInt(ConfigKey::SeasonalEventEndTime)) return;
    contents.push_back(
        NotificationContent{NotificationData::NotificationTitle, NotificationData::NotificationDescription});
}

engine::Sink<int, float> SeasonalEventHelper::OnProgress() { return S().onProgress; }
engine::Sink<> SeasonalEventHelper::onEventPurchase() { return S().onEventPurchase; }

void SeasonalEventHelper::ResetProgressSR() { Data::ResetEvent(); }
int SeasonalEventHelper::ProgressSR() { return Data::GetPersistedData().Progress; }
void SeasonalEventHelper::ProgressSR(int value) { Data::UpdateProgress(value); }

}  // namespace quorlin
