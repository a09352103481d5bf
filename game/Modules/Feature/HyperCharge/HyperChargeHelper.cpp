/*
 * Keeps the charge as a persisted win count and answers what the flow, the charge visual and the
 * level start ask about it. Hub events drive the count: a success adds one and a loss at full
 * charge sets it to 0; a kill or a scene unload can clear it too. The enabled flag and open level
 * sit in a static state that ReadSettings fills, so IsOpen is false until its first call. Some
 * checks use the raw count and others the count capped at 12, which decides whether they hold for
 * one win or for the whole active period.
 */
#include "game/Modules/Feature/HyperCharge/HyperChargeHelper.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/Log.h"
#include "engine/Statics.h"
#include "game/Modules/Monetization/EndGameOffer/FailWarningHelper.h"
#include "game/Modules/UI/IntroScreens.h"
#include "game/Modules/UI/ScreenType.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "game/Modules/Utility/GameEventHub/GameEventHubHelper.h"
#include "game/Modules/Utility/InGameAppKill/InGameAppKillChecker.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"
#include "game/Modules/Utility/SceneHandler/SceneHandler.h"
#include "game/Modules/Utils/DateTimeUtils.h"

namespace quorlin {
namespace {
using P = HyperChargeHelper::PersistedTypes;

struct State {
    bool isEnable = false;
    // No level reaches this, so even an enabled flag alone would open nothing before the settings
    // are read.
    int openLevel = std::numeric_limits<int>::max();
    bool shouldShowScreenFlowConsumable = true;
    engine::Event<> onProgressAnimationStart, onProgressAnimationComplete, onActivationScreenClosed;
    engine::Event<int> onEventTimeUpdated;
    std::vector<GameEventRegistration> registrations;
    engine::Event<GameType>::Handle kill;
    engine::Event<SceneType>::Handle sceneUnload;
    engine::Event<>::Handle startTimeHook;
};
State& S() { return engine::StaticState<State>::Get(); }

void SetCount(int value) { PersistenceManager::Set(P::HyperChargeWinCount, value); }

// The timed variant would store its start here once the activation has been
// shown; this game's hypercharge has no time limit, so it stores nothing.
void StoreStartTimeAfterActivation() {}
}  // namespace

void HyperChargeHelper::Initialize() {
    State& s = S();
    s.kill = InGameAppKillChecker::OnGameOpenAfterInGameKill().Subscribe(&OnGameOpenAfterInGameKill);
    // The events are cleared before the hook below subscribes to the last of them; clearing later
    // would drop it.
    s.onProgressAnimationStart.Clear();
    s.onProgressAnimationComplete.Clear();
    s.onActivationScreenClosed.Clear();
    auto& r = s.registrations;
    r.push_back(GameEventHubHelper::Register(GameEventType::LevelStart, &OnLevelStartGather, nullptr));
    r.push_back(GameEventHubHelper::Register(GameEventType::LevelSuccess, nullptr, &OnLevelSuccess));
    r.push_back(GameEventHubHelper::Register(GameEventType::EndGameOfferRejected, nullptr, &OnLevelLost));
    r.push_back(GameEventHubHelper::Register(GameEventType::Quit, nullptr, &OnLevelLost));
    r.push_back(GameEventHubHelper::Register(GameEventType::LevelRetry, nullptr, &OnLevelLost));
    FailWarningHelper::AddFailWarningCheck(WarningType, &IsWarningExist, WarningName, FailWarningPriority);
    FailWarningHelper::AddQuitWarningCheck(WarningType, &IsWarningExist, WarningName, QuitWarningPriority);
    s.startTimeHook = s.onActivationScreenClosed.Subscribe(&StoreStartTimeAfterActivation);
    s.sceneUnload = SceneHandler::OnSceneUnload().Subscribe(&OnSceneUnload);
}

bool HyperChargeHelper::IsEnable() { return S().isEnable; }
int HyperChargeHelper::OpenLevel() { return S().openLevel; }
int HyperChargeHelper::CumulativeWinCount() { return PersistenceManager::Get(P::HyperChargeWinCount); }
int HyperChargeHelper::WinCount() { return std::min(CumulativeWinCount(), MAX_WIN_COUNT); }
int HyperChargeHelper::HyperChargeWinCount() { return CumulativeWinCount(); }
void HyperChargeHelper::HyperChargeWinCount(int value) { SetCount(value); }
bool HyperChargeHelper::IsOpen() { return IsEnable() && LevelHelper::GetLevelIndex() >= OpenLevel(); }
// The cap makes this an exact test for 12: a stored 15 reads as 12 and is active, 11 is not.
bool HyperChargeHelper::IsHyperChargeActive() { return IsOpen() && WinCount() > MAX_WIN_COUNT - 1; }

bool HyperChargeHelper::ShouldShowScreenFlow() {
    if (!IsOpen()) return false;
    // Worked out before the next line clears the permission. With 3 wins the answer is no and the
    // permission is still used up.
    const bool show = WinCount() == 0 && S().shouldShowScreenFlowConsumable;
    S().shouldShowScreenFlowConsumable = false;
    return show;
}

bool HyperChargeHelper::ShouldPlayProgressAnimation() {
    const int count = CumulativeWinCount();
    // The raw count ends this after win 12: at 13 the bar is already full and has nothing to
    // animate.
    return IsOpen() && count >= 1 && count <= MAX_WIN_COUNT;
}

// True at win 12 alone; the capped count would keep it true at 13 and later.
bool HyperChargeHelper::ShouldShowActivationScreenFlow() { return CumulativeWinCount() == MAX_WIN_COUNT; }
bool HyperChargeHelper::IsWarningExist() { return IsOpen() && WinCount() == MAX_WIN_COUNT; }
void HyperChargeHelper::ResetWinCount() { SetCount(0); }

int64_t HyperChargeHelper::GetRemainingTime() {
    // Start plus 7200 seconds minus now: a start 600 seconds ago leaves 6600. A start of 0 gives a
    // value far below zero.
    return static_cast<int64_t>(PersistenceManager::Get(P::HyperChargeStartTime)) -
           DateTimeUtils::GetSecondsSinceEpochUTC() + EVENT_TIME;
}

engine::Sink<> HyperChargeHelper::OnProgressAnimationStart() { return S().onProgressAnimationStart; }
engine::Sink<> HyperChargeHelper::OnProgressAnimationComplete() { return S().onProgressAnimationComplete; }
engine::Sink<> HyperChargeHelper::OnActivationScreenClosed() { return S().onActivationScreenClosed; }
engine::Sink<int> HyperChargeHelper::OnEventTimeUpdated() { return S().onEventTimeUpdated; }
void HyperChargeHelper::RaiseProgressAnimationStart() { S().onProgressAnimationStart.Invoke(); }
void HyperChargeHelper::RaiseProgressAnimationComplete() { S().onProgressAnimationComplete.Invoke(); }
void HyperChargeHelper::RaiseActivationScreenClosed() { S().onActivationScreenClosed.Invoke(); }

void HyperChargeHelper::OnLevelStartGather(ParameterDictionary& parameters) {
    if (IsHyperChargeActive()) IntroScreens::Add(parameters, ScreenType::HyperChargeInGameScreen);
}

void HyperChargeHelper::OnLevelSuccess(ParameterDictionary& parameters) {
    const ParamValue* index = parameters.TryGet(LevelHelper::LevelIndexKey);
    int64_t won = 0;
    if (!index || !index->TryGetInteger(won)) {
        engine::Log::Error("HyperChargeHelper: a level success without its \"level_index\"; the charge is kept");
        return;
    }
    // Judged by the level that was won, not the current index: with an open level of 10, winning
    // level 9 adds nothing and winning level 10 adds one.
    if (won < OpenLevel() || !IsEnable()) return;
    const int count = CumulativeWinCount() + 1;
    SetCount(count);
    // Equality counts each activation once: the step from 11 to 12 passes, the step from 12 to 13
    // does not.
    if (count == MAX_WIN_COUNT)
        PersistenceManager::Set(P::HyperChargeTotalActivationCount,
                                PersistenceManager::Get(P::HyperChargeTotalActivationCount) + 1);
    S().shouldShowScreenFlowConsumable = false;
}

void HyperChargeHelper::OnLevelLost(ParameterDictionary&) {
    // Before the charge is full a loss takes no win away.
    if (WinCount() != MAX_WIN_COUNT) return;
    // The guard above uses the capped count, so 12 and 15 both fall to 0 while 11 is kept. The
    // information screen is then allowed again.
    SetCount(0);
    S().shouldShowScreenFlowConsumable = true;
}

void HyperChargeHelper::OnGameOpenAfterInGameKill(GameType) {
    // Told during start-up, before any scene change has read the settings:
    // read them now, or a charge would survive a kill inside its level.
    ReadSettings();
    if (IsHyperChargeActive()) SetCount(0);
}

void HyperChargeHelper::ReadSettings() {
    State& s = S();
    // The first levels never count, whatever the open level says.
    s.isEnable = ConfigSystem::GetBool(ConfigKey::HyperchargeEnabled) && LevelHelper::GetLevelIndex() > 4;
    s.openLevel = ConfigSystem::GetInt(ConfigKey::HyperchargeOpenLevel);
}

void HyperChargeHelper::OnSceneUnload(SceneType) {
    ReadSettings();
    // Needs the fresh settings: a charge from a time when the feature was open is dropped once it
    // is disabled or the open level lies above the current one.
    if (WinCount() > 0 && !IsOpen()) SetCount(0);
}

void HyperChargeHelper::OnSecondPass() {
    if (WinCount() != MAX_WIN_COUNT) return;
    const int64_t left = GetRemainingTime();
    if (left <= 0) {
        // Listeners hear the 0 while the count is still full, so they cannot read the new charge
        // from WinCount here.
        S().onEventTimeUpdated.Invoke(0);
        PersistenceManager::Set(P::HyperChargeStartTime, 0);
        ResetWinCount();
        return;
    }
    S().onEventTimeUpdated.Invoke(static_cast<int>(left));
}

}  // namespace quorlin
