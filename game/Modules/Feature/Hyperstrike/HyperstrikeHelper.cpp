/*
 * Holds the rules of the Hyper Strike streak and the events that link the menu step with the
 * button. The streak lives in the persistent store, the open level and target in the
 * configuration, and the rest in one shared State. Level events change the streak: wins raise it,
 * and a loss clears it once it has reached the target. The menu asks the Should functions what to
 * show, and one of them uses up its answer.
 */
#include "game/Modules/Feature/Hyperstrike/HyperstrikeHelper.h"

#include <fmt/format.h>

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

namespace quorlin {
namespace {
using P = HyperstrikeHelper::PersistedTypes;

struct State {
    // True means the information screen may still be offered; asking for it or winning an open
    // level uses it up.
    bool shouldShowScreenFlowConsumable = true;
    engine::Event<> onProgressAnimationStart;
    engine::Event<> onProgressAnimationComplete;
    engine::Event<> onActivationScreenClosed;
    std::vector<GameEventRegistration> registrations;
    engine::Event<GameType>::Handle kill;
    // The last bad target logged, so a configuration read many times a frame logs once.
    bool badTargetLogged = false;
    int badTarget = 0;
};
State& S() { return engine::StaticState<State>::Get(); }
}  // namespace

void HyperstrikeHelper::Initialize() {
    State& s = S();
    s.kill = InGameAppKillChecker::OnGameOpenAfterInGameKill().Subscribe(&OnGameOpenAfterInGameKill);
    // Clearing drops the listeners of an earlier run, so they do not hear events raised after a
    // new start.
    s.onProgressAnimationStart.Clear();
    s.onProgressAnimationComplete.Clear();
    s.onActivationScreenClosed.Clear();
    s.registrations.push_back(GameEventHubHelper::Register(GameEventType::LevelStart, &OnLevelStartGather, nullptr));
    s.registrations.push_back(GameEventHubHelper::Register(GameEventType::LevelSuccess, nullptr, &OnLevelSuccess));
    s.registrations.push_back(GameEventHubHelper::Register(
        {GameEventType::EndGameOfferRejected, GameEventType::Quit, GameEventType::LevelRetry}, nullptr, &OnLevelLost));
    // Failing and quitting share one test and one name; only the priority differs.
    FailWarningHelper::AddFailWarningCheck(WarningType, &ShouldShowFailWarning, WarningName, FailWarningPriority);
    FailWarningHelper::AddQuitWarningCheck(WarningType, &ShouldShowFailWarning, WarningName, QuitWarningPriority);
}

bool HyperstrikeHelper::IsEnabled() { return ConfigSystem::GetBool(ConfigKey::HyperstrikeEnabled); }
int HyperstrikeHelper::OpenLevel() { return ConfigSystem::GetInt(ConfigKey::HyperstrikeOpenLevel); }

int HyperstrikeHelper::TargetStreak() {
    const int target = ConfigSystem::GetInt(ConfigKey::HyperstrikeTargetStreak);
    // At least 1 is guaranteed to callers, who divide by this value. It also means that a streak
    // of 0 can never count as active.
    if (target >= 1) return target;
    State& s = S();
    // Each change to another bad value logs again: 0 read a hundred times logs once, and a
    // following -2 logs once more.
    if (!s.badTargetLogged || s.badTarget != target) {
        s.badTargetLogged = true;
        s.badTarget = target;
        engine::Log::Error(
            fmt::format("HyperstrikeHelper: HyperstrikeTargetStreak {} is below 1; a target of 1 is used", target));
    }
    return 1;
}

int HyperstrikeHelper::CurrentStreak() { return PersistenceManager::Get(P::HyperstrikeCurrentStreak); }
bool HyperstrikeHelper::IsOpen() { return IsEnabled() && LevelHelper::GetLevelIndex() >= OpenLevel(); }
// Tests only the stored streak against the target, not whether the feature is enabled or open.
bool HyperstrikeHelper::IsHyperstrikeActive() { return CurrentStreak() >= TargetStreak(); }

// Not a plain query: once the feature is open, every call uses up the offer, even when the answer
// is false. With a streak of 0, a first call can return true and the next returns false until a
// loss renews the offer. A closed feature returns early and keeps the offer.
bool HyperstrikeHelper::ShouldShowScreenFlow() {
    if (!IsOpen()) return false;
    const bool show = CurrentStreak() == 0 && S().shouldShowScreenFlowConsumable;
    S().shouldShowScreenFlowConsumable = false;
    return show;
}

// With a target of 5 this holds for streaks 1 to 5. At 6 the bar is already full, so there is
// nothing to animate.
bool HyperstrikeHelper::ShouldPlayProgressAnimation() {
    const int streak = CurrentStreak();
    return IsOpen() && streak > 0 && streak <= TargetStreak();
}

// Equality, not "at least", keeps later wins of the same activation from opening the screen again.
bool HyperstrikeHelper::ShouldShowActivationScreenFlow() { return CurrentStreak() == TargetStreak(); }
bool HyperstrikeHelper::ShouldShowFailWarning() { return IsHyperstrikeActive(); }
void HyperstrikeHelper::ResetProgress() { PersistenceManager::Set(P::HyperstrikeCurrentStreak, 0); }

// These values are read from the persistent store, unlike the open level and the target, which
// come from the configuration.
int HyperstrikeHelper::ComboRequired() { return PersistenceManager::Get(P::HyperstrikeComboRequired); }
float HyperstrikeHelper::ComboDrainTime() { return PersistenceManager::Get(P::HyperstrikeComboDrainTime); }
float HyperstrikeHelper::LuckyStrikeRatio() { return PersistenceManager::Get(P::HyperstrikeLuckyStrikeRatio); }
bool HyperstrikeHelper::IsLuckyStrikeTriggeredAtStart() {
    return PersistenceManager::Get(P::IsLuckyStrikeTriggeredAtStart);
}
int HyperstrikeHelper::LuckyStrikeShootCount() { return PersistenceManager::Get(P::HyperstrikeLuckyStrikeShootCount); }

// The setters from here on write straight to the store, with no range check here and no event
// raised. A streak set to the target or above therefore makes Hyper Strike active the next time it
// is asked for.
void HyperstrikeHelper::SetHyperstrikeCurrentStreakSR(int value) {
    PersistenceManager::Set(P::HyperstrikeCurrentStreak, value);
}
void HyperstrikeHelper::SetHyperstrikeComboRequiredSR(int value) {
    PersistenceManager::Set(P::HyperstrikeComboRequired, value);
}
void HyperstrikeHelper::SetHyperstrikeComboDrainTimeSR(float value) {
    PersistenceManager::Set(P::HyperstrikeComboDrainTime, value);
}
void HyperstrikeHelper::SetHyperstrikeLuckyStrikeRatioSR(float value) {
    PersistenceManager::Set(P::HyperstrikeLuckyStrikeRatio, value);
}
void HyperstrikeHelper::SetHyperstrikeLuckyStrikeShootCountSR(int value) {
    PersistenceManager::Set(P::HyperstrikeLuckyStrikeShootCount, value);
}
void HyperstrikeHelper::SetIsLuckyStrikeTriggeredAtStartSR(bool value) {
    PersistenceManager::Set(P::IsLuckyStrikeTriggeredAtStart, value);
}

// Listeners subscribe through these three, and the Raise functions below fire them. In a full
// activation they come in this order: animation start, animation complete, activation screen
// closed.
engine::Sink<> HyperstrikeHelper::OnProgressAnimationStart() { return S().onProgressAnimationStart; }
engine::Sink<> HyperstrikeHelper::OnProgressAnimationComplete() { return S().onProgressAnimationComplete; }
engine::Sink<> HyperstrikeHelper::OnActivationScreenClosed() { return S().onActivationScreenClosed; }
void HyperstrikeHelper::RaiseProgressAnimationStart() { S().onProgressAnimationStart.Invoke(); }
void HyperstrikeHelper::RaiseProgressAnimationComplete() { S().onProgressAnimationComplete.Invoke(); }
void HyperstrikeHelper::RaiseActivationScreenClosed() { S().onActivationScreenClosed.Invoke(); }

void HyperstrikeHelper::OnLevelStartGather(ParameterDictionary& parameters) {
    // The in-game screen joins the level's intro screens only while Hyper Strike is active.
    if (IsHyperstrikeActive()) IntroScreens::Add(parameters, ScreenType::HyperstrikeIngameScreen);
}

void HyperstrikeHelper::OnLevelSuccess(ParameterDictionary&) {
    // Any win counts, whatever its completion type; the open level is tested
    // against the level index as it stands when the win is handed round.
    if (!IsOpen()) return;
    // The streak is not capped at the target. Going from 5 to 6 with a target of 5 is what lets
    // the button and the menu step tell a running activation from a new one.
    PersistenceManager::Set(P::HyperstrikeCurrentStreak, CurrentStreak() + 1);
    S().shouldShowScreenFlowConsumable = false;
}

void HyperstrikeHelper::OnLevelLost(ParameterDictionary&) {
    // A loss below the target costs nothing: with a target of 5, a streak of 3 stays at 3, while 5
    // or more falls to 0 and the information screen may be offered again.
    if (!IsHyperstrikeActive()) return;
    ResetProgress();
    S().shouldShowScreenFlowConsumable = true;
}

void HyperstrikeHelper::OnGameOpenAfterInGameKill(GameType) {
    // A run killed in a level ends the activation, but offers no information screen for it.
    if (IsHyperstrikeActive()) ResetProgress();
}

}  // namespace quorlin
