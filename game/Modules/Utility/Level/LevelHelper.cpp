/*
 * Keeps the player's progress on the main level line in PersistenceManager and answers questions
 * about a level from the loaded index and the configuration. Initialize connects the parts: game
 * events reach OnLevelSuccess and OnLevelStageStart, which write progress, and analytics events
 * reach AddLevelKeys, which reads it back. The stored level index keeps growing past the last
 * file; GetRealLevelIndex maps it to a file number, and the lookups of index rows, stage counts
 * and main-line overrides go through that mapping.
 */
#include "game/Modules/Utility/Level/LevelHelper.h"

#include <algorithm>
#include <stdexcept>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Statics.h"
#include "game/Game/ChallengeModeAdapter.h"
#include "game/Modules/Analytics/AnalyticsManager.h"
#include "game/Modules/Utility/Config/ConfigDataValidator.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "game/Modules/Utility/GameEventHub/GameEventHubHelper.h"
#include "game/Modules/Utility/Level/LevelAddressableHelper.h"
#include "game/Modules/Utility/Level/LevelTimeOverrides.h"
#include "game/Modules/Utility/Level/MoveCountOverrides.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"
#include "sdk/Attribution/AttributionSdk.h"
#include "sdk/CrashReporter/CrashReporter.h"

namespace quorlin {
namespace {
using P = LevelHelper::PersistedTypes;

// Holds what the registrations in Initialize return, so that it outlives that call.
struct State {
    GameEventRegistration stageStart;
    GameEventRegistration success;
    AnalyticsManager::Subscription parameters;
    AnalyticsManager::Subscription customParameters;
};
State& S() { return engine::StaticState<State>::Get(); }

// 1 to 30 one by one, 40 to 200 in tens, 250 to 1000 in fifties.
bool IsLevelTarget(int n) {
    if (n >= 1 && n <= 30) return true;
    // 40 and 130 pass, 45 does not. Numbers between the ranges, such as 35 or 225, fall through to
    // false.
    if (n >= 40 && n <= 200) return n % 10 == 0;
    if (n >= 250 && n <= 1000) return n % 50 == 0;
    return false;
}

// Points into the shared index, which a scene switch may replace, so use the result at once and do
// not store it. Null, with an error logged, when there is no index.
const LevelsInfoData* LoadedIndex() {
    const auto& info = LevelAddressableHelper::LevelsInfo();
    if (!info) {
        engine::Log::Error("LevelHelper: no levels index is loaded");
        return nullptr;
    }
    return &*info;
}

// Reports the last started level, not the stored current one: a win moves the current level on,
// while events about the level just played may still follow.
void AddLevelKeys(ParameterDictionary& parameters) {
    const int started = PersistenceManager::Get(P::LastStartedMainLevelIndex);
    parameters.TryAdd(LevelHelper::MainLevelIndexKey, started);
    parameters.TryAdd(LevelHelper::LevelIndexKey, started);
    parameters.TryAdd(LevelHelper::LevelFolderKey, LevelAddressableHelper::GetLevelFolderPathAnalytics());
    parameters.TryAdd(LevelHelper::AttemptCountKey, LevelHelper::GetLevelAttemptNumber());
    parameters.TryAdd(LevelHelper::AttemptIdKey, LevelHelper::GetAttemptId());
    parameters.TryAdd(LevelHelper::LevelStageIndexKey, PersistenceManager::Get(P::LastStartedLevelStageNumber));
}

void OnLevelSuccess(ParameterDictionary& parameters) {
    // Has to run before the new index is stored below, or the milestone would name the next level
    // instead of the one just won.
    LevelHelper::SendMilestoneEvent(LevelHelper::GetLevelIndex());
    int64_t atWin = LevelHelper::GetLevelIndex();
    const ParamValue* value = parameters.TryGet(LevelHelper::MainLevelIndexKey);
    if (!value || !value->TryGetInteger(atWin)) {
        engine::Log::Error("LevelHelper: the win carries no main_level_index; the stored index is used");
        // Set again because the failed read may have changed atWin.
        atWin = LevelHelper::GetLevelIndex();
    }
    // A main-line win at 12 stores 13; in challenge mode 12 stays 12. Since the result comes from
    // the index the event carries, a repeated event for level 12 stores 13 again instead of moving
    // on to 14.
    const int stored = ChallengeModeAdapter::IsChallengeMode() ? static_cast<int>(atWin) : static_cast<int>(atWin) + 1;
    PersistenceManager::Set(P::MainLevelIndex, stored);
    sdk::CrashReporter::SetCustomKey(LevelHelper::MainLevelIndexKey, std::to_string(stored));
    // Counts wins in challenge mode as well as on the main line.
    PersistenceManager::Set(P::ActiveSessionPassedLevelCount,
                            PersistenceManager::Get(P::ActiveSessionPassedLevelCount) + 1);
}

void OnLevelStageStart(ParameterDictionary& parameters) {
    int64_t stage = 0;
    // Without an integer stage_index the stored stage number stays as it was.
    if (const ParamValue* value = parameters.TryGet("stage_index"); value && value->TryGetInteger(stage))
        PersistenceManager::Set(P::LastStartedLevelStageNumber, static_cast<int>(stage));
}
}  // namespace

void LevelHelper::Initialize() {
    // The count lives in the persisted store, so it would carry over from the last session without
    // this reset.
    PersistenceManager::Set(P::ActiveSessionPassedLevelCount, 0);
    ConfigDataValidator::AddValidationClass<MoveCountOverrides>();
    ConfigDataValidator::AddValidationClass<LevelTimeOverrides>();
    S().stageStart = GameEventHubHelper::Register(GameEventType::LevelStageStart, nullptr, &OnLevelStageStart);
    S().success = GameEventHubHelper::Register(GameEventType::LevelSuccess, nullptr, &OnLevelSuccess);
    S().parameters = AnalyticsManager::GatherAnyEventParameters(&AddLevelKeys);
    S().customParameters = AnalyticsManager::GatherAnyEventCustomParameters(&AddLevelKeys);
}

int LevelHelper::GetLevelIndex() { return PersistenceManager::Get(P::MainLevelIndex); }
void LevelHelper::SetLevelIndex(int index) { PersistenceManager::Set(P::MainLevelIndex, index); }

int LevelHelper::GetRealLevelIndex(int index) {
    const LevelsInfoData* info = LoadedIndex();
    // Levels up to LevelCount have a file of their own, so their index is the file number.
    if (!info || index <= info->LevelCount) return index;
    // The loaded index guarantees 1 <= LoopStartLevel <= LevelCount, so L >= 1.
    const int64_t loopLength = info->LevelCount + 1 - info->LoopStartLevel;
    // With LevelCount 100 and LoopStartLevel 41 the loop is 60 long: 101 gives 41 + 60 % 60 = 41,
    // 160 gives 41 + 119 % 60 = 100, and 161 is back at 41. The index is above LoopStartLevel
    // here, so the remainder is not negative.
    return static_cast<int>(info->LoopStartLevel + (static_cast<int64_t>(index) - info->LoopStartLevel) % loopLength);
}

LevelInfo LevelHelper::GetLevelInfo(int index) {
    const int real = GetRealLevelIndex(index);
    // Reads the index directly instead of through LoadedIndex, because GetRealLevelIndex has
    // already logged a missing one.
    const LevelsInfoData* info =
        LevelAddressableHelper::LevelsInfo() ? &*LevelAddressableHelper::LevelsInfo() : nullptr;
    // Rows are taken by position, file 1 from row 0. The bounds check sends an index below 1, or a
    // file without a row, to the fallback.
    if (info && real >= 1 && static_cast<size_t>(real) <= info->LevelsInfo.size()) return info->LevelsInfo[real - 1];
    engine::Log::Error("LevelHelper: no levels index row for level " + std::to_string(index));
    LevelInfo fallback;
    fallback.level_index = real;
    // A reward of zero coins, so that code taking the first reward of a level finds one.
    fallback.reward_data.push_back(RewardData(InventoryItemType::Currency1, 0));
    return fallback;
}

LevelType LevelHelper::GetLevelType(int index) { return GetLevelInfo(index).level_type; }
std::vector<RewardData> LevelHelper::GetRewardDataForLevel(int index) { return GetLevelInfo(index).reward_data; }

// Searches for the row by its level_index, unlike GetLevelInfo, which goes by position. Without an
// index or a matching row the level counts as having one stage.
int LevelHelper::GetStageCount(int levelIndex) {
    const int real = GetRealLevelIndex(levelIndex);
    if (const LevelsInfoData* info = LoadedIndex()) {
        for (const auto& row : info->LevelsInfo)
            if (row.level_index == real) return row.stage_count;
    }
    return 1;
}

int LevelHelper::GetLevelAttemptNumber() {
    if (ChallengeModeAdapter::IsChallengeMode()) return ChallengeModeAdapter::GetCurrentAttemptNumber();
    return PersistenceManager::Get(P::LastStartedLevelAttemptNumber);
}

std::string LevelHelper::GetAttemptId() { return PersistenceManager::Get(P::LastStartedLevelAttemptId); }
void LevelHelper::SetAttemptId() { PersistenceManager::Set(P::LastStartedLevelAttemptId, engine::Random::NewGuid()); }
int LevelHelper::GetActiveSessionPassedLevelCount() {
    return PersistenceManager::Get(P::ActiveSessionPassedLevelCount);
}

// Records the start of a main-line attempt; other categories change nothing. Each start gets a new
// attempt id. The number goes up while the level stays the same and returns to 1 when index passes
// the last started level: with 7 last started at attempt 2, starting 7 again gives 3 and starting
// 8 gives 1.
void LevelHelper::OnGameControllerAwake(LevelCategory levelLoadType, int index) {
    if (levelLoadType != LevelCategory::Main) return;
    SetAttemptId();
    int attempt = PersistenceManager::Get(P::LastStartedLevelAttemptNumber) + 1;
    if (PersistenceManager::Get(P::LastStartedMainLevelIndex) < index) {
        PersistenceManager::Set(P::LastStartedMainLevelIndex, GetLevelIndex());
        attempt = 1;
    }
    PersistenceManager::Set(P::LastStartedLevelAttemptNumber, attempt);
}

// Finds a move limit by name, the level number followed by the stage extension: level 12 with the
// extension "_2" looks for "12_2". Each category reads its own configuration key.
bool LevelHelper::TryGetMoveLimitOverride(int levelIndex, const std::string& stageExtension, int& moveLimitOverride,
                                          LevelCategory levelCategory) {
    ConfigKey key = ConfigKey::MoveCountOverrides;
    int levelNumber = levelIndex;
    switch (levelCategory) {
        // Only the main line loops, so only its index is mapped to a file number; challenge levels
        // are looked up under the index given.
        case LevelCategory::Main: levelNumber = GetRealLevelIndex(levelIndex); break;
        case LevelCategory::Challenge: key = ConfigKey::ChallengeModeExtremeMoveCountOverrides; break;
        case LevelCategory::ChallengeSuperHard: key = ConfigKey::ChallengeModeNightmareMoveCountOverrides; break;
        default:
            engine::Log::Error("LevelHelper: unknown level category " +
                               std::to_string(static_cast<int>(levelCategory)));
            moveLimitOverride = -1;
            return false;
    }
    const std::string name = std::to_string(levelNumber) + stageExtension;
    const auto overrides = ConfigSystem::GetJson<MoveCountOverrides>(key);
    auto it = std::find_if(overrides->moveCountOverrides.begin(), overrides->moveCountOverrides.end(),
                           [&name](const MoveCountOverride& o) { return o.level == name; });
    moveLimitOverride = it == overrides->moveCountOverrides.end() ? -1 : it->moveCount;
    // A configured value of 0 or less returns false but is still left in moveLimitOverride, so
    // callers must go by the result.
    return moveLimitOverride > 0;
}

// Works like the move limit but matches the file number alone, so levels that loop onto the same
// file share its time.
bool LevelHelper::TryGetTimeLimitOverride(int levelIndex, int& timeLimitOverride) {
    const int real = GetRealLevelIndex(levelIndex);
    const auto overrides = ConfigSystem::GetJson<LevelTimeOverrides>(ConfigKey::LevelTimeOverrides);
    auto it = std::find_if(overrides->levelTimeOverrides.begin(), overrides->levelTimeOverrides.end(),
                           [real](const LevelTimeOverride& o) { return o.level == real; });
    timeLimitOverride = it == overrides->levelTimeOverrides.end() ? -1 : it->levelTime;
    return timeLimitOverride > 0;
}

int LevelHelper::GetLevelFolderValue() {
    // -1 is the stored default and stands for no choice, so 0 can still be chosen as a folder.
    const int chosen = PersistenceManager::Get(P::LevelFolderSROverride);
    return chosen != -1 ? chosen : ConfigSystem::GetInt(ConfigKey::LevelFolder);
}

std::string LevelHelper::GetLevelPath(int levelFolder) { return "MainLevels" + std::to_string(levelFolder) + "/"; }

void LevelHelper::SendMilestoneEvent(int levelIndex) {
    // Above 1000 every hundredth level counts, up to 10000: 1100 passes, 1150 does not.
    const bool milestone =
        IsLevelTarget(levelIndex) || (levelIndex > 1000 && levelIndex <= 10000 && levelIndex % 100 == 0);
    if (!milestone) return;
    const std::string name = "Level_" + std::to_string(levelIndex) + "_completed";
    sdk::AttributionSdk::SendEvent(name, {});
    AnalyticsManager::SendEvent(name);
}

}  // namespace quorlin
