/*
 * Runs the win-streak state machine: joining, advancing on wins, dropping bots, failing, expiring
 * and paying out. Game events, the timer and scene unloads enter through the handlers registered
 * in Init. They change a copy of the persisted record and store it whole with SetPersistedData,
 * while flags and the last dropped bots live only in session state. Stage and event data are
 * derived from the record's state, so steps that need the old stage must run before a transition.
 */
#include "game/Modules/Feature/WinStreakEvent/WinStreakEventHelper.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Statics.h"
#include "game/Game/GameControllerBase.h"
#include "game/Game/GameControllerData.h"
#include "game/Game/GameEndType.h"
#include "game/Game/GameParameters.h"
#include "game/Modules/Analytics/AnalyticsManager.h"
#include "game/Modules/Feature/WinStreakEvent/WinStreakEventAdapter.h"
#include "game/Modules/Monetization/EndGameOffer/FailWarningHelper.h"
#include "game/Modules/UI/Profile/ProfileHelper.h"
#include "game/Modules/UI/ScreenManager.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "game/Modules/Utility/GameEventHub/GameEventHubHelper.h"
#include "game/Modules/Utility/InGameAppKill/InGameAppKillChecker.h"
#include "game/Modules/Utility/Inventory/InventoryHelper.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/MenuFlow/DynamicFlowSystem.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"
#include "game/Modules/Utility/SceneHandler/SceneHandler.h"
#include "game/Modules/Utility/Timer/TimerHelper.h"
#include "game/Modules/Utils/DateTimeUtils.h"
#include "sdk/DebugConsole/DebugConsole.h"

namespace quorlin {
namespace {
// The read flag is separate from the data so that a missing or unusable file is loaded and logged
// once, not on every query.
struct LoadedData {
    bool read = false;
    std::optional<WinStreakEventData> data;
};

// Except for the record, nothing here is saved, so flags and dropped bots start afresh with each
// session. The open level starts at INT_MAX, which keeps the event closed until OnSceneUnload has
// read the configuration.
struct State {
    bool isEnable = false;
    int openLevel = INT_MAX;
    bool isStage2Enabled = false;
    bool isFailedForFlow = false;
    bool showAnimationAfterData = false;
    bool showWSE2PopUp = false;
    std::vector<BotInfo> lastDroppedBots;
    engine::Event<int> timeTracker;
    std::optional<WinStreakEventPersistedData> record;
    LoadedData day, night;
    std::vector<GameEventRegistration> hub;
    engine::Event<>::Handle tick;
    engine::Event<SceneType>::Handle sceneUnload;
    engine::Event<GameType>::Handle appKill;
};
State& S() { return engine::StaticState<State>::Get(); }

int Now() { return DateTimeUtils::GetSecondsSinceEpochUTC(); }
int Today() { return DateTimeUtils::GetDayUTC(); }
// CompletedFirst still counts as Day, so the day run's screen, banner and data stay in use after
// its win until a night run starts.
EventStage StageOf(EventState state) {
    return state == EventState::InSecond || state == EventState::CompletedSecond ? EventStage::Night : EventStage::Day;
}

void SetState(EventState state) {
    WinStreakEventPersistedData r = WinStreakEventHelper::GetPersistedData();
    r.State = state;
    WinStreakEventHelper::SetPersistedData(r);
}

// A won day run stays won when the night run is lost.
void FailTransition() {
    SetState(WinStreakEventHelper::GetPersistedData().State == EventState::InSecond ? EventState::CompletedFirst
                                                                                    : EventState::NotParticipated);
}

// Any state but InSecond ends as CompletedFirst, which also raises the night invitation.
void WinTransition() {
    WinStreakEventPersistedData r = WinStreakEventHelper::GetPersistedData();
    if (r.State == EventState::InSecond) {
        r.State = EventState::CompletedSecond;
    } else {
        r.State = EventState::CompletedFirst;
        S().showWSE2PopUp = true;
    }
    // OnTick compares this day with today to decide when a finished event may start over.
    r.EventCompleteDay = Today();
    WinStreakEventHelper::SetPersistedData(r);
}

// "Normal", "Hard", ... or the same with "_Level" after it; challenge
// levels report their category, which is no level type.
std::optional<LevelType> ParseLevelType(std::string text) {
    constexpr std::string_view suffix = "_Level";
    // The size test keeps a bare "_Level" from being cut down to an empty name. "Hard_Level"
    // becomes "Hard".
    if (text.size() > suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0)
        text.resize(text.size() - suffix.size());
    // SurvivorMode is taken as the last level type; one placed after it would not be recognised,
    // and wins on it would not advance the run.
    for (int i = 0; i <= static_cast<int>(LevelType::SurvivorMode); ++i)
        if (GameControllerBase::LevelTypeName(static_cast<LevelType>(i)) == text) return static_cast<LevelType>(i);
    return std::nullopt;
}

const WinStreakEventData* Load(LoadedData& slot, const char* folder) {
    if (!slot.read) {
        // Set before loading so that a failure is remembered as well.
        slot.read = true;
        const std::string path = fmt::format("EventData/{0}/WinStreakEventData", folder);
        if (const auto text = engine::Resources::LoadText(path)) {
            std::string error;
            slot.data = WinStreakEventData::Parse(*text, error);
            if (!slot.data) engine::Log::Error("Win-streak event data " + path + " is unusable: " + error);
        } else {
            engine::Log::Error("Win-streak event data missing: " + path);
        }
    }
    // Points into the static slot, which is not reloaded once read, so callers may hold on to it.
    return slot.data ? &*slot.data : nullptr;
}

std::string FormatRate(float value) { return fmt::format("{:.2f}", value); }

// Call this after Drop, because the earlier user count is rebuilt from the bots just removed: with
// 59 bots left and 20 dropped it sends 60 and 80.
void SendWinEvent(LevelType type, float passRate, bool egoUsed, float adjusted) {
    const auto& r = WinStreakEventHelper::GetPersistedData();
    const int users = static_cast<int>(r.ParticipantBots.size()) + 1;
    ParameterDictionary p;
    p.Set("level_attempt_uuid", LevelHelper::GetAttemptId());
    p.Set("level_type", ParamValue::Enum(type, GameControllerBase::LevelTypeName(type)));
    p.Set("ws_stage", std::to_string(r.WinCount));
    p.Set("ws_user_count", std::to_string(users));
    p.Set("prev_ws_user_count", std::to_string(users + static_cast<int>(S().lastDroppedBots.size())));
    p.Set("overall_ws_no", std::to_string(r.Id));
    p.Set("daily_ws_no",
          std::to_string(PersistenceManager::Get(WinStreakEventHelper::PersistedTypes::WinStreakEventDailyJoinCount)));
    p.Set("pass_rate", FormatRate(passRate));
    p.Set("is_ego_used", egoUsed ? "1" : "0");
    p.Set("pass_rate_adjusted", FormatRate(adjusted));
    p.Set("start_source", r.StartSource);
    AnalyticsManager::SendEvent(WinStreakEventHelper::_analyticsIdentifier, std::move(p));
}

// The stream of one drop: the run's seed, the stage, and whether it is the
// drop of a lost level.
uint64_t DropStream(int winCount, bool fail) { return 1 + static_cast<uint64_t>(winCount) * 2 + (fail ? 1 : 0); }

// Removes bots for the record's current WinCount, stores the shrunken list and returns the drawn
// pass rate, whether the extra drop applied, and the rate actually used. Same seed, stage, outcome
// and data give the same result.
std::tuple<float, bool, float> Drop(LevelType levelType, bool fail) {
    WinStreakEventPersistedData r = WinStreakEventHelper::GetPersistedData();
    const WinStreakEventData* data = WinStreakEventHelper::GetEventData();
    engine::RandomStream draw(static_cast<uint64_t>(static_cast<uint32_t>(r.Seed)), DropStream(r.WinCount, fail));
    // Without a drop table everybody passes, unless the extra drop below lowers the rate.
    float passRate = 1;
    if (data && !data->DropRatio.empty()) {
        size_t at = static_cast<size_t>(levelType);
        // A level type the table does not list uses the Normal entry.
        if (at >= data->DropRatio.size()) at = 0;
        passRate = draw.Range(data->DropRatio[at].Min, data->DropRatio[at].Max);
    }
    // StartEvent sets the target to -1, so this is false until an end-game offer raises it. From
    // then on stages up to and including the target lose ExtraDrop from their pass rate, which
    // drops more bots.
    const bool egoUsed = r.WinCount <= r.EgoTargetStage;
    const float adjusted = egoUsed ? passRate - WinStreakEventHelper::ExtraDrop : passRate;
    const int drop = WinStreakEventHelper::CalculateDropCount(adjusted, static_cast<int>(r.ParticipantBots.size()));
    std::vector<BotInfo> dropped;
    for (int i = 0; i < drop; ++i) {
        // Draws without repeats by erasing each chosen bot and shrinking the range. The drop count
        // never exceeds the number of bots, so the range can't become empty inside the loop.
        const int at = draw.Range(0, static_cast<int>(r.ParticipantBots.size()));
        dropped.push_back(r.ParticipantBots[static_cast<size_t>(at)]);
        r.ParticipantBots.erase(r.ParticipantBots.begin() + at);
    }
    WinStreakEventHelper::SetPersistedData(r);
    // Replaces the previous drop's list; the counters add its size back to show the count before
    // the drop.
    S().lastDroppedBots = std::move(dropped);
    return {passRate, egoUsed, adjusted};
}

void FailStep() {
    // Must run before FailTransition: leaving InSecond switches the event data back to Day, and
    // the night run would then be dropped with the day's ratios.
    Drop(LevelHelper::GetLevelType(LevelHelper::GetLevelIndex()), true);
    FailTransition();
    // Lets the menu flow offer the intro again with the source "fail".
    S().isFailedForFlow = true;
}

// The screen type comes from the current stage, so call this before FailStep, or a lost night run
// would open the day screen. The result tells whether the screen was shown.
bool OpenLoseScreen(SceneType sceneAfterEnd) {
    auto p = std::make_shared<WinStreakEventScreenParameters>();
    p->openType = WinStreakEventScreenOpenType::Lose;
    p->isFirstOpen = false;
    p->sceneAfterEnd = sceneAfterEnd;
    return ScreenManager::ShowScreen(WinStreakEventHelper::EventScreenType(), p, "", "win_streak_event");
}
}  // namespace

void WinStreakEventHelper::Init() {
    State& s = S();
    WinStreakEventAdapter::SetShouldShowWinAnimation(&ShouldShowWinAnimation);
    WinStreakEventAdapter::SetWinAnimationScreenType(&EventScreenType);
    // Runs once before the timer does, so a run that expired while the game was closed is settled
    // at start.
    OnTick();
    s.tick = TimerHelper::RegisterToTimer(&OnTick);
    // Each registration pairs a gather handler, which adds to the parameters, with a distribute
    // handler, which changes the run.
    s.hub.push_back(
        GameEventHubHelper::Register(GameEventType::LevelSuccess, &OnLevelSuccessGather, &OnLevelSuccessDistribute));
    s.hub.push_back(GameEventHubHelper::Register(GameEventType::Quit, &OnLoseGather, &OnQuitDistribute));
    s.hub.push_back(GameEventHubHelper::Register(GameEventType::LevelRetry, &OnLoseGather, &OnRetryDistribute));
    s.hub.push_back(GameEventHubHelper::Register(GameEventType::EndGameOfferRejected, &OnLoseGather,
                                                 &OnEndGameOfferRejectedDistribute));
    s.hub.push_back(
        GameEventHubHelper::Register(GameEventType::EndGameOfferUsed, nullptr, &OnEndGameOfferUsedDistribute));
    FailWarningHelper::AddFailWarningCheck(WarningType, &IsWarningExist, WarningTitle, WarningPriority);
    FailWarningHelper::AddQuitWarningCheck(WarningType, &IsWarningExist, WarningTitle, WarningPriority);
    s.appKill = InGameAppKillChecker::OnGameOpenAfterInGameKill().Subscribe(&OnGameOpenAfterInGameKill);
    // Config switches are sampled here rather than on each query, so they stay constant between
    // scene unloads.
    s.sceneUnload = SceneHandler::OnSceneUnload().Subscribe([](SceneType) { OnSceneUnload(); });
    const std::pair<const char*, void (*)()> actions[] = {{"IncreaseWinStreakEvent", &IncreaseWinStreakEvent},
                                                          {"CompleteStageSR", &CompleteStageSR},
                                                          {"ResetEventSR", &ResetEventSR},
                                                          {"FailEventSR", &FailEventSR}};
    for (const auto& [name, action] : actions) {
        sdk::DebugConsole::Option option;
        option.Name = name;
        option.Category = "Win Streak Event";
        option.Kind = sdk::DebugConsole::OptionKind::Action;
        option.Invoke = action;
        sdk::DebugConsole::AddOption(std::move(option));
    }
}

bool WinStreakEventHelper::IsEnable() { return S().isEnable; }
int WinStreakEventHelper::OpenLevel() { return S().openLevel; }
bool WinStreakEventHelper::IsStage2Enabled() { return S().isStage2Enabled; }
// Only the day data is required; missing night data does not close the event.
bool WinStreakEventHelper::IsOpen() {
    return IsEnable() && LevelHelper::GetLevelIndex() >= OpenLevel() && GetEventData(EventStage::Day) != nullptr;
}

void WinStreakEventHelper::OnSceneUnload() {
    State& s = S();
    s.isStage2Enabled = ConfigSystem::GetBool(ConfigKey::WinStreakEventNightEnabled);
    // Closed at level index 4 and below, whatever the open level.
    s.isEnable = ConfigSystem::GetBool(ConfigKey::WinStreakEventDayEnabled) && LevelHelper::GetLevelIndex() > 4;
    s.openLevel = ConfigSystem::GetInt(ConfigKey::WinStreakEventOpenLevel);
    // A night state survives only while the event is open and the night stage enabled. Otherwise
    // it falls back to the won day run, and the check below clears even that if the whole event is
    // closed.
    if (GetEventStage() == EventStage::Night) {
        if (IsOpen() && s.isStage2Enabled) return;
        SetState(EventState::CompletedFirst);
    }
    if (!IsOpen()) SetState(EventState::NotParticipated);
}

EventStage WinStreakEventHelper::GetEventStage() { return StageOf(GetPersistedData().State); }

bool WinStreakEventHelper::IsParticipated() {
    EventStage stage;
    return IsParticipated(stage);
}

// The stage is filled in even when the result is false, but outside a Normal game it is reported
// as Day whatever the record says.
bool WinStreakEventHelper::IsParticipated(EventStage& eventStage) {
    eventStage = EventStage::Day;
    if (GameControllerData::GetActiveGameType() != GameType::Normal) return false;
    const EventState state = GetPersistedData().State;
    eventStage = StageOf(state);
    return state == EventState::InFirst || state == EventState::InSecond;
}

// During a Normal game, NotParticipated allows the day run only, and CompletedFirst allows the
// night run only, if enabled. Running states and CompletedSecond allow neither. The inner call
// asks about Night, whose branch does not call back, so the recursion ends after one step.
bool WinStreakEventHelper::CanParticipate(EventStage stage) {
    if (stage == EventStage::Night && !IsStage2Enabled()) return false;
    if (GetPersistedData().State == EventState::CompletedSecond || IsParticipated()) return false;
    if (stage == EventStage::Day) return !CanParticipate(EventStage::Night) && !IsEventCompleted(EventStage::Day);
    return IsEventCompleted(EventStage::Day);
}

bool WinStreakEventHelper::CanParticipate() {
    return CanParticipate(EventStage::Day) || CanParticipate(EventStage::Night);
}

bool WinStreakEventHelper::IsEventCompleted(EventStage stage) {
    const int state = static_cast<int>(GetPersistedData().State);
    // Relies on the enum's order: the day counts as completed from CompletedFirst on, which
    // includes a running night run, and the night only at CompletedSecond.
    return stage == EventStage::Day ? state > 1 : state > 3;
}

// Loads on first use and caches. The returned reference is to the live record, so it shows later
// SetPersistedData calls; take a copy where old values are needed.
const WinStreakEventPersistedData& WinStreakEventHelper::GetPersistedData() {
    State& s = S();
    if (!s.record) {
        const std::string text = PersistenceManager::Get(PersistedTypes::WinStreakEventPersistedDataString);
        if (text.empty()) {
            s.record = WinStreakEventPersistedData{};
            PersistenceManager::Set(PersistedTypes::WinStreakEventPersistedDataString, s.record->ToJson());
        } else {
            s.record = WinStreakEventPersistedData::FromJson(text);
        }
    }
    return *s.record;
}

void WinStreakEventHelper::SetPersistedData(const WinStreakEventPersistedData& record) {
    S().record = record;
    // The cache and the saved text are written together, so neither gets ahead of the other.
    PersistenceManager::Set(PersistedTypes::WinStreakEventPersistedDataString, record.ToJson());
}

const WinStreakEventData* WinStreakEventHelper::GetEventData(EventStage stage) {
    return stage == EventStage::Night ? Load(S().night, "Night") : Load(S().day, "Day");
}

const WinStreakEventData* WinStreakEventHelper::GetEventData() {
    // With the night stage disabled the day data is used, even if the record is still in a night
    // state.
    return GetEventData(IsStage2Enabled() ? GetEventStage() : EventStage::Day);
}

// Replaces the record with a fresh run, carrying over only the increased Id. The old record is
// copied first because its day and Id are needed below.
void WinStreakEventHelper::StartEvent(const std::string& source) {
    const WinStreakEventPersistedData old = GetPersistedData();
    const int today = Today();
    const auto& joins = PersistedTypes::WinStreakEventDailyJoinCount;
    // Counts joins from zero: the day's first run stores 0 and the second stores 1.
    PersistenceManager::Set(joins, old.EventDay == today ? PersistenceManager::Get(joins) + 1 : 0);
    // Asked before the new record is stored, since the answer depends on the state being replaced.
    const bool night = CanParticipate(EventStage::Night);
    WinStreakEventPersistedData r;
    r.Id = old.Id + 1;
    r.StartTime = Now();
    r.EventDay = today;
    r.WinCount = 0;
    r.State = night ? EventState::InSecond : EventState::InFirst;
    r.EventCompleteDay = today;
    r.LastRemindedDay = today;
    r.StartSource = source;
    r.EgoTargetStage = -1;
    r.Seed = engine::Random::Range(1, INT_MAX);
    // The night run takes its count of bots from the night data, the count
    // its screens show.
    const WinStreakEventData* data = GetEventData(IsStage2Enabled() && night ? EventStage::Night : EventStage::Day);
    const int participants = data ? data->ParticipantCount : 1;
    const int icons = static_cast<int>(ProfileHelper::iconData().elements.size());
    const int frames = static_cast<int>(ProfileHelper::frameData().elements.size());
    engine::RandomStream draw(static_cast<uint64_t>(static_cast<uint32_t>(r.Seed)), 0);
    // Starts at 1 because the player fills one place: 100 participants give 99 bots with ids 1 to
    // 99. Missing data gives a run without bots.
    for (int i = 1; i < participants; ++i) {
        // The icon is drawn before the frame; swapping the two draws would give other avatars for
        // the same seed.
        const int icon = draw.Range(0, icons);
        r.ParticipantBots.push_back({i, icon, draw.Range(0, frames)});
    }
    SetPersistedData(r);
}

// Reports the whole pot for the current step, not the player's share, and 0 when the step has no
// entry.
WinStreakRewardData WinStreakEventHelper::GetWinStreakEventReward() {
    const auto& r = GetPersistedData();
    WinStreakRewardData out;
    out.ParticipantBots = r.ParticipantBots;
    const WinStreakEventData* data = GetEventData();
    if (!data) return out;
    for (const auto& info : data->RewardInfo)
        if (info.StepIndex == r.WinCount) {
            out.rewardAmount = info.Reward.Amount;
            break;
        }
    // Half means the run stands at the first listed reward step; any other step, with or without a
    // reward, is reported as Big.
    out.rewardType = !data->RewardInfo.empty() && data->RewardInfo.front().StepIndex == r.WinCount
                         ? WinStreakEventRewardType::Half
                         : WinStreakEventRewardType::Big;
    return out;
}

bool WinStreakEventHelper::IsStepHasReward(int step) {
    const WinStreakEventData* data = GetEventData();
    if (!data) return false;
    return std::any_of(data->RewardInfo.begin(), data->RewardInfo.end(),
                       [step](const auto& info) { return info.StepIndex == step; });
}

// The flag is true only for a reward on the run's final step. A step without a reward returns
// false and no data.
std::pair<bool, std::optional<RewardData>> WinStreakEventHelper::GetStepRewardData(int step) {
    const WinStreakEventData* data = GetEventData();
    if (data)
        for (const auto& info : data->RewardInfo)
            if (info.StepIndex == step) return {step == data->StepCount, info.Reward};
    return {false, std::nullopt};
}

bool WinStreakEventHelper::IsStepWinAnimationShow(int step) {
    const WinStreakEventData* data = GetEventData();
    if (!data) return false;
    // StartEvent raises Id from 0, so Id 1 is the player's first run.
    const auto& steps =
        GetPersistedData().Id == 1 ? data->FirstTimeWinAnimationShowSteps : data->AfterFirstTimeWinAnimationShowSteps;
    return std::find(steps.begin(), steps.end(), step) != steps.end();
}

bool WinStreakEventHelper::ShouldShowWinAnimation() {
    if (DynamicFlowSystem::GetStatus(DynamicFlowEvent::WinStreak) == EventFlowHoldStatus::BeingHold) return false;
    const int wins = GetPersistedData().WinCount;
    // The final win has already left the running state, so participation alone would hide its
    // animation; the session flag keeps it showing.
    return (IsParticipated() && (IsStepWinAnimationShow(wins) || IsStepHasReward(wins))) || S().showAnimationAfterData;
}

bool WinStreakEventHelper::ShouldShowStageBanner() { return !ShouldShowWinAnimation(); }

// Matches every twelfth level counted from 16, such as 16, 28 and 40. With an open level of 20 the
// first match is 28.
bool WinStreakEventHelper::IsInFTUELevel(int level) { return level >= OpenLevel() && (level - 16) % 12 == 0; }

// Checks the reasons in order of priority: first intro, open level or night invitation, loop
// level, lost run, then once a day. With forShow false nothing is written, so it can be asked
// repeatedly before the screen is shown.
bool WinStreakEventHelper::ShouldShowIntroPopup(bool forShow, std::string& source, EventStage& eventStage) {
    source = "";
    eventStage = EventStage::Day;
    if (!IsOpen()) return false;
    const auto& r = GetPersistedData();
    eventStage = r.State == EventState::CompletedFirst ? EventStage::Night : EventStage::Day;
    const int level = LevelHelper::GetLevelIndex();
    if (!CanParticipate() || level < OpenLevel() || IsParticipated()) return false;
    const int today = Today();
    if (!PersistenceManager::Get(PersistedTypes::FirstIntroPopupShowed)) {
        // Only a showing uses the first intro up: the flow asks before it shows.
        if (forShow) {
            WinStreakEventPersistedData copy = r;
            copy.LastRemindedDay = today;
            SetPersistedData(copy);
            PersistenceManager::Set(PersistedTypes::FirstIntroPopupShowed, true);
        }
        source = "intro";
        return true;
    }
    // These two cases return with an empty source.
    if (level == OpenLevel() || (S().showWSE2PopUp && eventStage == EventStage::Night)) return true;
    if (IsInFTUELevel(level)) {
        source = "loop";
        return true;
    }
    if (S().isFailedForFlow) {
        source = "fail";
        return true;
    }
    // StartEvent also stamps LastRemindedDay, so joining a run uses up that day's reminder.
    if (r.LastRemindedDay >= today || !CanParticipate()) return false;
    eventStage = EventStage::Day;
    if (forShow) {
        WinStreakEventPersistedData copy = GetPersistedData();
        copy.LastRemindedDay = today;
        SetPersistedData(copy);
        source = "daily";
    }
    return true;
}

bool WinStreakEventHelper::ShouldShowTime() { return IsOpen(); }
bool WinStreakEventHelper::IsNotificationAvailable() { return CanParticipate() && IsOpen(); }
bool WinStreakEventHelper::IsWarningExist() { return IsParticipated(); }

std::string WinStreakEventHelper::_bannerPrefabPath() {
    return GetEventStage() == EventStage::Night ? "WinStreakEventCompleteBannerNight" : "WinStreakEventCompleteBanner";
}

ScreenType WinStreakEventHelper::EventScreenType() {
    return GetEventStage() == EventStage::Night ? ScreenType::WinStreakEventScreenNight
                                                : ScreenType::WinStreakEventScreen;
}

engine::Event<int>::Handle WinStreakEventHelper::RegisterTimeTracker(std::function<void(int)> tracker) {
    auto handle = S().timeTracker.Subscribe(std::move(tracker));
    // Gives the new tracker a value at once instead of at the next tick. It is a full tick, so the
    // other trackers are called and expiry is checked as well.
    OnTick();
    return handle;
}

void WinStreakEventHelper::RemoveTracker(engine::Event<int>::Handle& handle) { handle.Reset(); }

int WinStreakEventHelper::CalculateDropCount(float adjustedPassRate, int remaining) {
    const float share = (1.0f - adjustedPassRate) * static_cast<float>(remaining);
    const float drop = std::ceil(share);
    if (drop <= 0) return 0;
    return std::min(remaining, static_cast<int>(drop));
}

std::tuple<float, bool, float> WinStreakEventHelper::CalculateBotsDrop(LevelType levelType) {
    return Drop(levelType, false);
}

const std::vector<BotInfo>& WinStreakEventHelper::LastDroppedBots() { return S().lastDroppedBots; }
bool& WinStreakEventHelper::IsFailedForFlow() { return S().isFailedForFlow; }
bool& WinStreakEventHelper::ShouldShowInGameAnimationAfterDataSetConsumable() { return S().showAnimationAfterData; }
bool& WinStreakEventHelper::ShoudShowWSE2PopUp() { return S().showWSE2PopUp; }

void WinStreakEventHelper::OnLevelSuccessGather(ParameterDictionary& parameters) {
    // The second test keeps the banner when the run has ended but its animation is still due.
    if (!IsParticipated() && !ShouldShowWinAnimation()) return;
    parameters.Set("banner_win_streak_event",
                   ParamValue::Json(nlohmann::ordered_json::array({_bannerPriority, _bannerPrefabPath()})));
}

// Advances the run by one won level. Skipped levels, a held flow, unknown level types and missing
// data leave it unchanged, with no bot dropped and no event sent.
void WinStreakEventHelper::OnLevelSuccessDistribute(ParameterDictionary& parameters) {
    if (const ParamValue* complete = parameters.TryGet(GameParameters::CompleteType);
        complete && complete->ToString() == GameEndType::Skip)
        return;
    if (DynamicFlowSystem::GetStatus(DynamicFlowEvent::WinStreak) == EventFlowHoldStatus::BeingHold) return;
    if (!IsParticipated()) return;
    const ParamValue* typeText = parameters.TryGet(GameParameters::LevelType);
    const std::optional<LevelType> type = typeText ? ParseLevelType(typeText->ToString()) : std::nullopt;
    if (!type) return;
    const WinStreakEventData* data = GetEventData();
    if (!data) return;
    WinStreakEventPersistedData r = GetPersistedData();
    r.WinCount += 1;
    if (r.WinCount == data->StepCount) S().showAnimationAfterData = true;
    // Stored before Drop, which reads the record again and takes its random stream and extra-drop
    // limit from the new WinCount.
    SetPersistedData(r);
    const auto [passRate, egoUsed, adjusted] = Drop(*type, false);
    // Reads the record afresh, since Drop has stored a newer one and the local copy still holds
    // the dropped bots.
    if (GetPersistedData().WinCount == data->StepCount) WinTransition();
    const int wins = GetPersistedData().WinCount;
    if (IsStepHasReward(wins)) {
        // The pot is split among those left after this level's drop, the player included. A pot of
        // 1000 with 6 bots gives 1000 / 7 = 142; the remainder is not paid.
        const int share =
            GetWinStreakEventReward().rewardAmount / (static_cast<int>(GetPersistedData().ParticipantBots.size()) + 1);
        // The prize is coins whatever the data names; its reward screen releases it.
        InventoryHelper::AddInventoryItem(InventoryItemType::Currency1, share, "win_streak_event", std::to_string(wins),
                                          true);
    }
    SendWinEvent(*type, passRate, egoUsed, adjusted);
}

void WinStreakEventHelper::OnLoseGather(ParameterDictionary& parameters) {
    // Marks the parameters while the run is still active; the distribute handlers end it.
    if (IsParticipated()) parameters.Set(FailedKey, true);
}

void WinStreakEventHelper::OnRetryDistribute(ParameterDictionary&) {
    if (IsParticipated()) FailStep();
}

void WinStreakEventHelper::OnQuitDistribute(ParameterDictionary&) {
    if (!IsParticipated()) return;
    // The level's own quit stands back for this run's screen; without the
    // screen the player still reaches the menu.
    const bool shown = OpenLoseScreen(SceneType::Menu);
    FailStep();
    if (!shown) SceneHandler::LoadScene(SceneType::Menu, "GameQuit", true);
}

void WinStreakEventHelper::OnEndGameOfferRejectedDistribute(ParameterDictionary&) {
    if (!IsParticipated()) return;
    // FailStep ends participation, so this flag is what still makes ShouldShowWinAnimation true
    // afterwards.
    S().showAnimationAfterData = true;
    OpenLoseScreen(SceneType::None);
    FailStep();
}

void WinStreakEventHelper::OnEndGameOfferUsedDistribute(ParameterDictionary&) {
    if (!ConfigSystem::GetBool(ConfigKey::WSBExtraBotDropEnabled)) return;
    WinStreakEventPersistedData r = GetPersistedData();
    // The limit is inclusive and compared with the WinCount after a win, so an offer used at 2
    // wins covers stages up to 2 + ExtraDropStages. Using another offer later moves the limit on.
    r.EgoTargetStage = r.WinCount + ExtraDropStages;
    SetPersistedData(r);
}

void WinStreakEventHelper::OnGameOpenAfterInGameKill(GameType) {
    // Leaving by closing the game in a level costs the run, but drops no bots and does not set the
    // fail flag for the menu flow.
    if (IsParticipated()) FailTransition();
}

// Reports the time to the trackers, then applies expiry. They get the seconds left in a running
// run, the seconds to the end of the day when no day run can be joined, and 0 when one can.
void WinStreakEventHelper::OnTick() {
    const auto& r = GetPersistedData();
    const int now = Now();
    // Widened to 64 bits so that adding the run length to the start time can't overflow an int.
    const int64_t left = static_cast<int64_t>(r.StartTime) + RunSeconds - now;
    int report = 0;
    if (IsParticipated())
        report = static_cast<int>(left);
    else if (!CanParticipate(EventStage::Day))
        report = DateTimeUtils::GetSecondsLeftForDayEnd();
    S().timeTracker.Invoke(report);
    // Read after the trackers have run and before the transition below, so the later branches
    // judge the state from before it.
    const EventState s = GetPersistedData().State;
    const bool over = left < 0;
    // An expired night run falls back to CompletedFirst, whereas an expired record that is already
    // completed goes to NotParticipated.
    if (over && IsEventCompleted(EventStage::Day)) FailTransition();
    if (IsStage2Enabled() && Today() > GetPersistedData().EventCompleteDay &&
        (s == EventState::CompletedFirst || s == EventState::CompletedSecond)) {
        // The UTC day roll-over opens a new day run.
        SetState(EventState::NotParticipated);
    } else if (s == EventState::InFirst && over) {
        FailTransition();
    }
}

// Debug action that moves one stage on with a Hard drop. It goes around the win handler, so no
// reward, event or completion follows, even at the last stage.
void WinStreakEventHelper::IncreaseWinStreakEvent() {
    WinStreakEventPersistedData r = GetPersistedData();
    r.WinCount += 1;
    SetPersistedData(r);
    Drop(LevelType::Hard, false);
}

// The debug transitions apply directly, without asking whether a run is active.
void WinStreakEventHelper::CompleteStageSR() { WinTransition(); }
void WinStreakEventHelper::ResetEventSR() { SetState(EventState::NotParticipated); }
void WinStreakEventHelper::FailEventSR() { FailTransition(); }

}  // namespace quorlin
