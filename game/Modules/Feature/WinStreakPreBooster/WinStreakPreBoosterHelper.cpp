/*
 * Counts consecutive wins into a persisted progress and turns that progress into the pre-boosters
 * a level starts with. Hub events, the app-kill check and scene loading drive it through the
 * callbacks hooked up in Init. Progress and table are loaded on first use and cached in one static
 * State. A level does not read the live progress: TakeLevelStart copies stage and rewards while
 * the game scene loads, and the level asks for that copy. Wins raise the stored progress by one up
 * to the table's maximum, and failures set it to 0.
 */
#include "game/Modules/Feature/WinStreakPreBooster/WinStreakPreBoosterHelper.h"

#include <fmt/format.h>
#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/JsonReader.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Statics.h"
#include "game/Game/LevelCategory.h"
#include "game/Modules/Monetization/EndGameOffer/FailWarningHelper.h"
#include "game/Modules/Monetization/PreBooster/PreBoosterHelper.h"
#include "game/Modules/Utility/Config/ConfigKey.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "game/Modules/Utility/GameEventHub/GameEventHubHelper.h"
#include "game/Modules/Utility/InGameAppKill/InGameAppKillChecker.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"
#include "game/Modules/Utility/SceneHandler/SceneHandler.h"

namespace quorlin {
namespace {
using P = WinStreakPreBoosterHelper::PersistedTypes;

// The grant frozen for one level. An empty `rewards` means the streak gives nothing, whatever
// `stage` says, since a reached stage can lose its pre-boosters to their open levels.
struct LevelStart {
    int stage = 0;
    std::vector<PreBoosterType> rewards;
};

struct State {
    std::optional<WinStreakPreBoosterPersistedData> _persistedData;
    std::optional<WinStreakPreBoosterEventData> _eventData;
    int _eventDataIndexCache = 0;
    LevelStart levelStart;
    std::vector<GameEventRegistration> registrations;
    engine::Event<GameType>::Handle kill;
    engine::Event<SceneType>::Handle beforeSceneLoad, sceneUnload;
};
State& S() { return engine::StaticState<State>::Get(); }

int EventDataIndex() { return ConfigSystem::GetInt(ConfigKey::WinStreakPreBoosterEventData); }

std::string ToJson(const WinStreakPreBoosterPersistedData& data) {
    return nlohmann::json{{"progressCount", data.progressCount}}.dump();
}

std::optional<WinStreakPreBoosterPersistedData> FromJson(const std::string& text, std::string& error) {
    const auto json = engine::JsonReader::Parse(text, error);
    if (!json) return std::nullopt;
    if (!json->is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    WinStreakPreBoosterPersistedData data;
    engine::JsonReader read;
    read.Required(*json, "progressCount", data.progressCount);
    if (read.Ok() && data.progressCount < 0) read.Fail("\"progressCount\" must not be negative");
    if (!read.Ok()) {
        error = read.Error();
        return std::nullopt;
    }
    return data;
}

// Taken while the game scene is being loaded, so that every part of the
// level (moves, booster bar, the panel) reads the same grant, and a win or
// a loss inside the level changes nothing of what it started with.
void TakeLevelStart(SceneType scene) {
    // Cleared before the checks, so each early return below leaves an empty grant instead of the
    // previous level's.
    S().levelStart = {};
    if (scene != SceneType::Game) return;
    if (SceneHandler::GetSceneLoadParameter<GameType>(SceneLoadParametersKeys::GameStartType, GameType::Normal) !=
            GameType::Normal ||
        SceneHandler::GetSceneLoadParameter<LevelCategory>(SceneLoadParametersKeys::LevelCategory,
                                                           LevelCategory::Main) != LevelCategory::Main)
        return;
    std::vector<PreBoosterType> rewards = WinStreakPreBoosterHelper::GetProgressRewards();
    if (rewards.empty()) return;
    const int level = LevelHelper::GetLevelIndex();
    // Works per entry, so a type granted twice is dropped twice and logged twice. With OpenLevel 8
    // at level 5 the entry goes; at level 8 it stays. A type without data is dropped as well.
    std::erase_if(rewards, [level](PreBoosterType type) {
        const PreBoosterData* data = PreBoosterHelper::GetPreBoosterData(type);
        if (data && level >= data->OpenLevel) return false;
        engine::Log::Info(
            fmt::format("WinStreakPreBoosterHelper: {} is not open at level {}; the level starts "
                        "without it",
                        PreBoosterTypeName(type), level));
        return true;
    });
    // The stage is the full clamped progress, not lowered for the entries removed above, so the
    // panel's title still shows the stage the player reached.
    S().levelStart = {WinStreakPreBoosterHelper::GetClampedProgress(), std::move(rewards)};
}
}  // namespace

// Must run once: each call appends registrations without looking for earlier ones.
void WinStreakPreBoosterHelper::Init() {
    State& s = S();
    s.registrations.push_back(GameEventHubHelper::Register(GameEventType::LevelSuccess, nullptr, &OnLevelSuccess));
    s.registrations.push_back(GameEventHubHelper::Register(
        {GameEventType::EndGameOfferRejected, GameEventType::Quit, GameEventType::LevelRetry}, nullptr,
        &OnFailingEventsDistribute));
    // Fail and quit screens share one check, as both ways out of a level cost the same progress.
    FailWarningHelper::AddFailWarningCheck(WarningType, &IsWarningExist, WarningName, WarningPriority);
    FailWarningHelper::AddQuitWarningCheck(WarningType, &IsWarningExist, WarningName, WarningPriority);
    s.kill = InGameAppKillChecker::OnGameOpenAfterInGameKill().Subscribe(&OnGameOpenAfterInGameKill);
    s.beforeSceneLoad = SceneHandler::BeforeSceneLoad().Subscribe(&TakeLevelStart);
    s.sceneUnload = SceneHandler::OnSceneUnload().Subscribe([](SceneType) { S().levelStart = {}; });
}

bool WinStreakPreBoosterHelper::Enabled() { return ConfigSystem::GetBool(ConfigKey::WinStreakPreBoosterEnabled); }

int WinStreakPreBoosterHelper::OPEN_LEVEL() { return ConfigSystem::GetInt(ConfigKey::WinStreakPreBoosterOpenLevel); }

const WinStreakPreBoosterPersistedData& WinStreakPreBoosterHelper::GetPersistedData() {
    State& s = S();
    // The cache is what later reads see, so progress has to be changed through SetPersistedData; a
    // direct write to the store would go unnoticed once this is filled.
    if (s._persistedData) return *s._persistedData;
    const std::string stored = PersistenceManager::Get(P::WinStreakPreBoosterPersistedData);
    if (!stored.empty()) {
        std::string error;
        if (auto data = FromJson(stored, error)) {
            s._persistedData = *data;
            return *s._persistedData;
        }
        engine::Log::Error("WinStreakPreBoosterHelper: the stored progress is unreadable (" + error +
                           "); it starts again from 0");
    }
    // Reached for an empty text and for an unreadable one. Storing the default record also fills
    // the cache, which the return below dereferences.
    SetPersistedData({});
    return *s._persistedData;
}

void WinStreakPreBoosterHelper::SetPersistedData(const WinStreakPreBoosterPersistedData& data) {
    S()._persistedData = data;
    PersistenceManager::Set(P::WinStreakPreBoosterPersistedData, ToJson(data));
}

const WinStreakPreBoosterEventData& WinStreakPreBoosterHelper::GetEventData() {
    State& s = S();
    const int index = EventDataIndex();
    // The index is part of the cache key, so a changed configuration takes effect at the next
    // call. The returned reference points into the cache, and a reload replaces the content behind
    // it; don't keep it across a change of the number.
    if (s._eventData && s._eventDataIndexCache == index) return *s._eventData;
    const std::string path = fmt::format("WinStreakPreBoosterEventData{0}", index);
    const auto text = engine::Resources::LoadText(path);
    std::string error = "not found";
    // "not found" survives only when there is no text to load; otherwise Parse supplies the
    // reason.
    auto data = text ? WinStreakPreBoosterEventData::Parse(*text, error) : std::nullopt;
    if (!data) {
        engine::Log::Error("WinStreakPreBoosterHelper: the table " + path + " is unusable (" + error +
                           "); the progress grants nothing and its bar stays empty");
        // An empty table has maximum 0 and no stages, so progress clamps to 0 and callers need no
        // failure path. It is cached like a good one, which keeps the error from being logged
        // again at each call.
        data = WinStreakPreBoosterEventData{};
    } else if (static_cast<int>(data->stageRewards.size()) < data->maxProgressCount) {
        engine::Log::Warning(
            fmt::format("WinStreakPreBoosterHelper: {} has {} stages for a maximum of {}; the "
                        "stages past them grant nothing",
                        path, data->stageRewards.size(), data->maxProgressCount));
    }
    s._eventData = std::move(data);
    s._eventDataIndexCache = index;
    return *s._eventData;
}

int WinStreakPreBoosterHelper::OverriddenProgress() {
    return PersistenceManager::Get(P::OverriddenWinstreakPreboosterProgress);
}
void WinStreakPreBoosterHelper::OverriddenProgress(int value) {
    PersistenceManager::Set(P::OverriddenWinstreakPreboosterProgress, value);
}

// An override of 0 is a real value that forces "no progress"; a negative one, such as the default
// -1, hands over to the stored record. ResetProgress leaves the override alone, so a set override
// outlasts a lost level.
int WinStreakPreBoosterHelper::GetProgressCount() {
    const int overridden = OverriddenProgress();
    return overridden >= 0 ? overridden : GetPersistedData().progressCount;
}

int WinStreakPreBoosterHelper::GetMaxProgressCount() { return GetEventData().maxProgressCount; }

// Stored progress or an override can exceed the table, for instance after a switch to a shorter
// one. With progress 7, maximum 5 and 3 stages the limit is min(5, 3) = 3, so the result is 3. The
// upper bound cannot fall below 0, as std::clamp requires, because Parse refuses a negative
// maximum.
int WinStreakPreBoosterHelper::GetClampedProgress() {
    const WinStreakPreBoosterEventData& data = GetEventData();
    const int stages = static_cast<int>(data.stageRewards.size());
    return std::clamp(GetProgressCount(), 0, std::min(data.maxProgressCount, stages));
}

std::vector<PreBoosterType> WinStreakPreBoosterHelper::GetProgressRewards() {
    std::vector<PreBoosterType> rewards;
    // The raw progress is tested before the table is needed, so a player without a streak gets the
    // empty list without loading it.
    if (!Enabled() || LevelHelper::GetLevelIndex() < OPEN_LEVEL() || GetProgressCount() <= 0) return rewards;
    const WinStreakPreBoosterEventData& data = GetEventData();
    const int progress = GetClampedProgress();
    // Stages add up rather than replace each other. At progress 2, with stage 1 giving one
    // PreBooster1 and stage 2 giving two of another type, the list has three entries in that
    // order. The clamp keeps k inside `stageRewards`, and a count of 0 inserts nothing.
    for (int k = 0; k < progress; ++k)
        for (const WinStreakPreBoosterStageRewardItem& item : data.stageRewards[static_cast<size_t>(k)].Items)
            rewards.insert(rewards.end(), static_cast<size_t>(item.PreBoosterCount), item.PreBoosterType);
    return rewards;
}

std::optional<std::string> WinStreakPreBoosterHelper::GetPreBoosterPrefabs(PreBoosterType type) {
    for (const WinStreakPreBoosterInGameObject& prefab : GetEventData().preBoosterPrefabs)
        if (prefab.PreBoosterType == type) return prefab.PreBoosterInGameVisual;
    return std::nullopt;
}

// Copies the record and changes one field, so a field added to it later would survive a reset.
void WinStreakPreBoosterHelper::ResetProgress() {
    WinStreakPreBoosterPersistedData data = GetPersistedData();
    data.progressCount = 0;
    SetPersistedData(data);
}

void WinStreakPreBoosterHelper::OnLevelSuccess(ParameterDictionary& parameters) {
    // The won level decides, not the stored index: the level system may
    // already have moved that on to the next level, which would count the
    // win of the level before the open level.
    int64_t won = LevelHelper::GetLevelIndex();
    if (const ParamValue* index = parameters.TryGet(LevelHelper::LevelIndexKey); !index || !index->TryGetInteger(won))
        engine::Log::Warning(
            "WinStreakPreBoosterHelper: a level success without its \"level_index\"; the stored "
            "index decides");
    // Compares the level that was won, and the open level itself counts: with open level 10 a win
    // of 9 adds nothing, even if the stored index already reads 10, while a win of 10 adds one.
    if (!Enabled() || won < OPEN_LEVEL()) return;
    // The stored progress counts, not the override.
    WinStreakPreBoosterPersistedData data = GetPersistedData();
    // Uses >= because the stored number may lie above the maximum of the current table. It is then
    // left as it is, not cut down; with maximum 3, a stored 2 becomes 3 and a stored 5 stays 5.
    if (data.progressCount >= GetMaxProgressCount()) return;
    ++data.progressCount;
    SetPersistedData(data);
}

// Runs whether or not the feature is enabled, so a streak does not outlive a failure that happens
// while it is switched off.
void WinStreakPreBoosterHelper::OnFailingEventsDistribute(ParameterDictionary&) { ResetProgress(); }

void WinStreakPreBoosterHelper::OnGameOpenAfterInGameKill(GameType gameType) {
    if (gameType == GameType::Normal) ResetProgress();
}

// Goes by the effective progress, so an override above 0 brings up the warning too.
bool WinStreakPreBoosterHelper::IsWarningExist() { return Enabled() && GetProgressCount() > 0; }

// Hands out a copy of the frozen grant, so a reset during the level cannot change a list the
// caller holds.
std::vector<PreBoosterType> WinStreakPreBoosterHelper::GetLevelStartRewards() { return S().levelStart.rewards; }
int WinStreakPreBoosterHelper::GetLevelStartStage() { return S().levelStart.stage; }

}  // namespace quorlin
