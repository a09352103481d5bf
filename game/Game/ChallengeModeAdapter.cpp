/*
 * Keeps which line of levels is being played and which challenge level, and counts the starts of
 * each challenge level. OnGameControllerAwake takes both from the scene-load parameters, and
 * CarryToNextScene writes them back for a replay. The counts live in one map per challenge line,
 * which is read from persistence on first use and written back whole after a change. Initialize
 * hooks level starts and scene changes, so that analytics events get the level index while a
 * challenge scene lasts.
 */
#include "game/Game/ChallengeModeAdapter.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <optional>

#include "engine/Log.h"
#include "engine/Statics.h"
#include "game/Modules/Analytics/AnalyticsManager.h"
#include "game/Modules/Utility/Config/ConfigKey.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "game/Modules/Utility/GameEventHub/GameEventHubHelper.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"
#include "game/Modules/Utility/SceneHandler/SceneHandler.h"
#include "game/Modules/Utility/SceneHandler/SceneLoadParametersKeys.h"

namespace quorlin {
namespace {

struct State {
    quorlin::LevelCategory levelCategory = quorlin::LevelCategory::Main;
    int challengeLevelIndex = -1;
    // Empty until Record first loads the line; from then on the cache, not the store, is what gets
    // read.
    std::optional<ChallengeModeAttemptData> challengeCache, superHardCache;
    GameEventRegistration levelStart;
    AnalyticsManager::Subscription gatherer;
    engine::Event<SceneType>::Handle sceneLoad, sceneUnload;
};
State& S() { return engine::StaticState<State>::Get(); }

// Every category but Challenge lands on the super hard record, Main included, so callers choose
// the line first. CacheOf splits the same way.
const PersistedItem<std::string>& StoreOf(quorlin::LevelCategory category) {
    return category == quorlin::LevelCategory::Challenge
               ? ChallengeModeAdapter::PersistedTypes::ChallengeAttemptData
               : ChallengeModeAdapter::PersistedTypes::ChallengeSuperHardAttemptData;
}

std::optional<ChallengeModeAttemptData>& CacheOf(quorlin::LevelCategory category) {
    return category == quorlin::LevelCategory::Challenge ? S().challengeCache : S().superHardCache;
}

ChallengeModeAttemptData& Record(quorlin::LevelCategory category) {
    std::optional<ChallengeModeAttemptData>& cache = CacheOf(category);
    if (!cache) cache = ChallengeModeAttemptData::FromJson(PersistenceManager::Get(StoreOf(category)));
    return *cache;
}

// Goes through Record, so a line not yet loaded is read before it is written and its counts are
// not lost.
void Store(quorlin::LevelCategory category) { PersistenceManager::Set(StoreOf(category), Record(category).ToJson()); }

}  // namespace

std::string ChallengeModeAttemptData::ToJson() const {
    // Starts as an explicit empty object: with no entries a plain json value would be written as
    // null, which FromJson rejects.
    nlohmann::json data = nlohmann::json::object();
    for (const auto& [index, count] : Data) data[std::to_string(index)] = count;
    return nlohmann::json{{"Data", data}}.dump();
}

ChallengeModeAttemptData ChallengeModeAttemptData::FromJson(const std::string& text) {
    ChallengeModeAttemptData record;
    // With exceptions turned off, bad text comes back as a discarded value instead of throwing.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("Data") || !j["Data"].is_object()) {
        engine::Log::Error("ChallengeModeAdapter: unreadable attempt record; starting from none: " + text);
        return record;
    }
    for (const auto& [key, value] : j["Data"].items()) {
        int index = 0;
        try {
            // stoi throws both for text without a number and for a number beyond int; only that
            // entry is lost.
            index = std::stoi(key);
        } catch (...) {
            engine::Log::Error("ChallengeModeAdapter: attempt entry with a bad index skipped: " + key);
            continue;
        }
        if (value.is_number_integer()) record.Data[index] = value.get<int>();
    }
    return record;
}

void ChallengeModeAdapter::Initialize() {
    State& s = S();
    s.levelStart = GameEventHubHelper::Register(
        GameEventType::LevelStart,
        [](ParameterDictionary&) {
            // A repeated level start in one scene finds the gatherer connected and adds no second
            // one.
            if (!IsChallengeMode() || S().gatherer.Connected()) return;
            S().gatherer = AnalyticsManager::GatherAnyEventParameters([](ParameterDictionary& p) {
                // The index is read when an event is gathered, not when the gatherer is
                // registered.
                p.Set(ChallengeModeAnalyticsKeys::ChallengeLevelIndex, S().challengeLevelIndex);
            });
        },
        nullptr);
    // Clearing the gatherer here lets the next challenge scene's level start register a new one.
    s.sceneUnload = SceneHandler::OnSceneUnload().Subscribe([](SceneType) { S().gatherer = {}; });
    s.sceneLoad = SceneHandler::OnSceneLoad().Subscribe([](SceneType type) {
        if (type != SceneType::Menu) return;
        // The parameter is reset along with the state, because the next OnGameControllerAwake
        // overwrites the state from the parameter.
        SceneHandler::SetSceneLoadParameter(SceneLoadParametersKeys::LevelCategory, quorlin::LevelCategory::Main);
        S().levelCategory = quorlin::LevelCategory::Main;
    });
}

bool ChallengeModeAdapter::IsChallengeMode() { return S().levelCategory != quorlin::LevelCategory::Main; }
bool ChallengeModeAdapter::IsEnable() { return ConfigSystem::GetBool(ConfigKey::ChallengeModeEnabled); }
LevelCategory ChallengeModeAdapter::LevelCategory() { return S().levelCategory; }
void ChallengeModeAdapter::LevelCategory(quorlin::LevelCategory category) { S().levelCategory = category; }
int ChallengeModeAdapter::ChallengeLevelIndex() { return S().challengeLevelIndex; }
void ChallengeModeAdapter::ChallengeLevelIndex(int index) { S().challengeLevelIndex = index; }

int ChallengeModeAdapter::LevelIndexOffset() {
    switch (S().levelCategory) {
        case quorlin::LevelCategory::Challenge: return 1000000;
        case quorlin::LevelCategory::ChallengeSuperHard: return 2000000;
        case quorlin::LevelCategory::Main: break;
    }
    return 0;
}

int ChallengeModeAdapter::LevelFileNumber(quorlin::LevelCategory category, int challengeLevelIndex) {
    const int offset = category == quorlin::LevelCategory::ChallengeSuperHard ? 2000000 : 1000000;
    // Indexes start at 1; one below is taken as 1 rather than giving a file before the line.
    const int index = std::max(challengeLevelIndex, 1);
    // The files repeat after 75: index 75 of Challenge gives 1000075, and 76 gives 1000000 + 75 %
    // 75 + 1 = 1000001.
    return offset + (index - 1) % LEVEL_COUNT + 1;
}

void ChallengeModeAdapter::OnGameControllerAwake() {
    State& s = S();
    s.levelCategory = SceneHandler::GetSceneLoadParameter<quorlin::LevelCategory>(
        SceneLoadParametersKeys::LevelCategory, quorlin::LevelCategory::Main);
    s.challengeLevelIndex = SceneHandler::GetSceneLoadParameter<int>(SceneLoadParametersKeys::ChallengeLevelIndex, -1);
    if (!IsChallengeMode()) return;
    // A level with no entry is created at 0, so its first start makes the count 1.
    ++Record(s.levelCategory).Data[s.challengeLevelIndex];
    // Stored at each start, so a restart of the application keeps the count.
    Store(s.levelCategory);
}

int ChallengeModeAdapter::GetCurrentAttemptNumber() {
    const quorlin::LevelCategory line = S().levelCategory == quorlin::LevelCategory::Challenge
                                            ? quorlin::LevelCategory::Challenge
                                            : quorlin::LevelCategory::ChallengeSuperHard;
    const auto& data = Record(line).Data;
    // Unlike [], find adds no entry for a level never started. The count already includes the
    // start made in OnGameControllerAwake.
    auto it = data.find(S().challengeLevelIndex);
    return it == data.end() ? 1 : it->second;
}

std::vector<std::string> ChallengeModeAdapter::GetAnalyticsKeys() {
    return {ChallengeModeAnalyticsKeys::ChallengeLevelIndex};
}

void ChallengeModeAdapter::ResetAttemptData() {
    for (quorlin::LevelCategory line :
         {quorlin::LevelCategory::Challenge, quorlin::LevelCategory::ChallengeSuperHard}) {
        // Filling the cache first keeps Store from loading the old counts and writing them back.
        CacheOf(line) = ChallengeModeAttemptData{};
        Store(line);
    }
}

void ChallengeModeAdapter::CarryToNextScene() {
    if (!IsChallengeMode()) return;
    SceneHandler::SetSceneLoadParameter(SceneLoadParametersKeys::LevelCategory, S().levelCategory);
    SceneHandler::SetSceneLoadParameter(SceneLoadParametersKeys::ChallengeLevelIndex, S().challengeLevelIndex);
}

}  // namespace quorlin
