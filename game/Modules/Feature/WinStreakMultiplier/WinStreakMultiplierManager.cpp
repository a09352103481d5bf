/*
 * Keeps the win streak in the preference store and turns it into a reward factor. Init connects
 * the handlers: a level success raises the count, while quitting, retrying, rejecting the end-game
 * offer or a kill during a Normal game clears it. A scene unload also clears a streak that the
 * current configuration no longer allows. The count itself has no upper limit; the limit is
 * applied when the factor is looked up.
 */
#include "game/Modules/Feature/WinStreakMultiplier/WinStreakMultiplierManager.h"

#include <algorithm>
#include <limits>

#include "engine/Log.h"
#include "engine/Statics.h"
#include "game/Modules/Analytics/SegmentationHelper.h"
#include "game/Modules/Monetization/EndGameOffer/FailWarningHelper.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "game/Modules/Utility/GameEventHub/GameEventHubHelper.h"
#include "game/Modules/Utility/InGameAppKill/InGameAppKillChecker.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"
#include "game/Modules/Utility/SceneHandler/SceneHandler.h"
#include "game/Modules/Utils/DateTimeUtils.h"

namespace quorlin {
namespace {
using P = WinStreakMultiplierManager::PersistedTypes;

struct State {
    std::vector<GameEventRegistration> registrations;
    engine::Event<GameType>::Handle kill;
    engine::Event<SceneType>::Handle sceneUnload;
};
State& S() { return engine::StaticState<State>::Get(); }

void EnterSegment() {
    SegmentationHelper::UpdateSegmentGroupData(SegmentGroup::WinStreak, PlayerSegment::WinStreak,
                                               LevelHelper::GetLevelIndex(), DateTimeUtils::GetSecondsSinceEpochUTC());
}
}  // namespace

// Indexed by streak: 0 gives 1.0, 5 gives 1.5, 6 gives 2.0 and 7 gives 3.0. Keep one value for
// each streak up to MAX_WIN_STREAK, since a missing one would silently become a factor of 0. The
// bar has its own kMaxStreak, which must stay equal to this limit.
const std::array<float, WinStreakMultiplierManager::MAX_WIN_STREAK + 1> WinStreakMultiplierManager::MULTIPLIER_AMOUNTS{
    1.0f, 1.1f, 1.2f, 1.3f, 1.4f, 1.5f, 2.0f, 3.0f};

// Call this once: a second call would register every handler again.
void WinStreakMultiplierManager::Init() {
    auto& r = S().registrations;
    r.push_back(GameEventHubHelper::Register(GameEventType::LevelSuccess, nullptr, &OnLevelSuccessDistribute));
    r.push_back(GameEventHubHelper::Register(GameEventType::Quit, nullptr, &OnQuitDistribute));
    r.push_back(GameEventHubHelper::Register(GameEventType::LevelRetry, nullptr, &OnRetryDistribute));
    r.push_back(
        GameEventHubHelper::Register(GameEventType::EndGameOfferRejected, nullptr, &OnEndGameOfferRejectedDistribute));
    // Failing and quitting share one check, so both warn under the same condition.
    FailWarningHelper::AddFailWarningCheck(WarningType, &IsWarningExist, WarningName, WarningPriority);
    FailWarningHelper::AddQuitWarningCheck(WarningType, &IsWarningExist, WarningName, WarningPriority);
    S().kill = InGameAppKillChecker::OnGameOpenAfterInGameKill().Subscribe(&OnGameOpenAfterInGameKill);
    S().sceneUnload = SceneHandler::OnSceneUnload().Subscribe(&OnSceneUnload);
}

bool WinStreakMultiplierManager::IsEnable() { return ConfigSystem::GetBool(ConfigKey::WinStreakMultiplierEnabled); }
int WinStreakMultiplierManager::OpenLevel() {
    // The huge value makes every "level has reached the open level" test fail while the feature is
    // off, so callers need no separate check.
    return IsEnable() ? ConfigSystem::GetInt(ConfigKey::WinStreakMultiplierOpenLevel) : std::numeric_limits<int>::max();
}
bool WinStreakMultiplierManager::IsOpen() { return IsEnable() && LevelHelper::GetLevelIndex() >= OpenLevel(); }
bool WinStreakMultiplierManager::IsMultiplierActive() { return LevelHelper::GetLevelIndex() >= OpenLevel(); }
int WinStreakMultiplierManager::GetWinStreak() { return PersistenceManager::Get(P::WinStreakMultiplierStreakCount); }
float WinStreakMultiplierManager::GetMultiplierAmount(int streak) {
    // Clamping keeps the index inside the table: a streak of 9 gives 3.0 and a negative one gives
    // 1.0.
    return MULTIPLIER_AMOUNTS[static_cast<size_t>(std::clamp(streak, 0, MAX_WIN_STREAK))];
}
float WinStreakMultiplierManager::GetCurrentMultiplierAmount() { return GetMultiplierAmount(GetWinStreak()); }

void WinStreakMultiplierManager::IncreaseStreak() {
    PersistenceManager::Set(P::WinStreakMultiplierStreakCount, GetWinStreak() + 1);
}
void WinStreakMultiplierManager::ResetStreak() { PersistenceManager::Set(P::WinStreakMultiplierStreakCount, 0); }

void WinStreakMultiplierManager::OnLevelSuccessDistribute(ParameterDictionary& parameters) {
    // A skipped level is not a win: it neither raises nor resets the streak.
    if (const ParamValue* type = parameters.TryGet("complete_type"); type && type->ToString() == "skip") return;
    const ParamValue* index = parameters.TryGet(LevelHelper::LevelIndexKey);
    int64_t won = 0;
    // The index must be present and an integer, because without it there is no telling whether the
    // win was at or past the open level.
    if (!index || !index->TryGetInteger(won)) {
        engine::Log::Error(
            "WinStreakMultiplierManager: a level success without its \"level_index\"; the streak is kept");
        return;
    }
    // The last level before the open level enters the player into the
    // win-streak segment, whether or not the feature is on.
    if (OpenLevel() == won + 1) EnterSegment();
    // Tests the level that was won, not the one the player is on now. With an open level of 20,
    // winning 19 leaves the count alone and winning 20 is the first to raise it.
    if (IsEnable() && won >= OpenLevel()) IncreaseStreak();
}

namespace {
// Shared by the three loss handlers. Below the open level, or with the feature off, it leaves the
// count untouched; OnSceneUnload clears such leftovers.
void ResetOnLoss() {
    if (WinStreakMultiplierManager::IsMultiplierActive()) WinStreakMultiplierManager::ResetStreak();
}
}  // namespace

void WinStreakMultiplierManager::OnQuitDistribute(ParameterDictionary&) { ResetOnLoss(); }
void WinStreakMultiplierManager::OnRetryDistribute(ParameterDictionary&) { ResetOnLoss(); }
void WinStreakMultiplierManager::OnEndGameOfferRejectedDistribute(ParameterDictionary&) { ResetOnLoss(); }

void WinStreakMultiplierManager::OnSceneUnload(SceneType scene) {
    // An unload of no scene would come before the configuration is read:
    // taking the feature for switched off then would drop the streak. The
    // scene handler raises none (the first scene leaves none); the check
    // keeps the streak safe from any other caller.
    if (scene == SceneType::None) return;
    // Catches a configuration that changed under a running streak. If the open level moves from 20
    // to 30 while the player is at 25, the streak is dropped. The count is tested first so that
    // nothing is written when it is already 0.
    if (GetWinStreak() > 0 &&
        (!IsEnable() || LevelHelper::GetLevelIndex() < ConfigSystem::GetInt(ConfigKey::WinStreakMultiplierOpenLevel)))
        ResetStreak();
}

void WinStreakMultiplierManager::OnGameOpenAfterInGameKill(GameType gameType) {
    // Other game types do not touch the streak, so a kill during one of them keeps it.
    if (gameType == GameType::Normal) ResetStreak();
}

bool WinStreakMultiplierManager::IsWarningExist() { return IsEnable() && GetWinStreak() > 0; }

void WinStreakMultiplierManager::SetWinStreakSR(int value) {
    // Stored as given, without a range check; GetMultiplierAmount clamps when it reads the factor.
    PersistenceManager::Set(P::WinStreakMultiplierStreakCount, value);
}

void WinStreakMultiplierManager::MigrateSegment() {
    // Covers a player already at or past the open level, for whom the win just before it will not
    // come again.
    if (LevelHelper::GetLevelIndex() >= OpenLevel()) EnterSegment();
}

}  // namespace quorlin
