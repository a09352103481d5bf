/*
 * Keeps the bookkeeping that level controllers share. Creation publishes the game type, claims the
 * one static instance slot, stores the level index and wakes the challenge and level helpers.
 * Event parameters are built in layers, a default set that the start, success and fail sets
 * extend, with lists of matching keys beside them. Elapsed times count from the scene load time
 * taken in Awake, and the play time also needs OnFirstMove to have run.
 */
#include "game/Game/GameControllerBase.h"

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Statics.h"
#include "game/Game/ChallengeModeAdapter.h"
#include "game/Game/GameControllerData.h"
#include "game/Game/GameParameters.h"
#include "game/Game/LevelCategory.h"
#include "game/Modules/Feature/StarCollection/StarCollectionHelper.h"
#include "game/Modules/Utility/GameEventHub/GameEventHubHelper.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/RemoteContent/RemoteContentSystem.h"
#include "game/Modules/Utility/SceneHandler/SceneHandler.h"
#include "game/Modules/Utility/SceneHandler/SceneLoadParametersKeys.h"
#include "game/Modules/Utils/NumberFormat.h"

namespace quorlin {
namespace {

// The slot lives outside the controllers, so OnDestroy has to empty it by hand.
struct State {
    engine::Tracked<GameControllerBase> instance;
};

State& S() { return engine::StaticState<State>::Get(); }

// Shared by the start parameters and the start key list, so that the two cannot drift apart.
constexpr const char* kCatalogVersion = "catalog_version";

}  // namespace

// The switch names each value without a default; a number outside the enum falls through to
// "Normal".
std::string GameControllerBase::LevelTypeName(LevelType type) {
    switch (type) {
        case LevelType::Normal: return "Normal";
        case LevelType::Medium: return "Medium";
        case LevelType::Hard: return "Hard";
        case LevelType::SuperHard: return "SuperHard";
        case LevelType::SurvivorMode: return "SurvivorMode";
    }
    return "Normal";
}

namespace {

std::string LevelCategoryName(LevelCategory category) {
    switch (category) {
        case LevelCategory::Main: return "Main";
        case LevelCategory::Challenge: return "Challenge";
        case LevelCategory::ChallengeSuperHard: return "ChallengeSuperHard";
    }
    return "Main";
}

}  // namespace

GameControllerBase* GameControllerBase::Instance() { return S().instance.Get(); }

void GameControllerBase::Awake() {
    // Taken before the duplicate check, since SecondsSinceSceneLoad() would otherwise count from
    // zero.
    _sceneLoadTime = engine::Clock::Time();
    GameControllerData::SetActiveGameType(
        SceneHandler::GetSceneLoadParameter<GameType>(SceneLoadParametersKeys::GameStartType, GameType::Normal));
    // The return ends only this function. A duplicate goes on with IsRegistered() false, and a
    // derived Awake must test that before it claims anything.
    if (S().instance && S().instance.Get() != this) {
        engine::Log::Error("GameControllerBase: a second level controller in one scene removes itself");
        engine::GameObject::Destroy(GetGameObject());
        return;
    }
    _registered = true;
    S().instance = this;
    _levelIndex = LevelHelper::GetLevelIndex();
    // The challenge adapter goes first because its category is handed to LevelHelper on the next
    // line.
    ChallengeModeAdapter::OnGameControllerAwake();
    LevelHelper::OnGameControllerAwake(ChallengeModeAdapter::LevelCategory(), _levelIndex);
    if (GameControllerData::ActiveGameType() == GameType::Normal) LevelHelper::SetAttemptId();
}

void GameControllerBase::OnDestroy() {
    // A duplicate that is being destroyed must not empty the slot of the live controller.
    if (S().instance.Get() == this) S().instance = {};
}

float GameControllerBase::SecondsSinceSceneLoad() const {
    // The subtraction is done in double and only the small difference is narrowed, so a large
    // clock value does not cost precision.
    return static_cast<float>(engine::Clock::Time() - _sceneLoadTime);
}

ParameterDictionary GameControllerBase::GetDefaultParameters() {
    ParameterDictionary p;
    p.Set("level_index", _levelIndex);
    p.Set("main_level_index", LevelHelper::GetLevelIndex());
    p.Set(GameParameters::LevelTime, FormatFixed(SecondsSinceSceneLoad(), 1));
    const LevelCategory category = ChallengeModeAdapter::LevelCategory();
    // A category other than Main hides the level type: a Hard level played as Challenge reports
    // "Challenge", and the same level in Main reports "Hard".
    p.Set(GameParameters::LevelType, category != LevelCategory::Main
                                         ? LevelCategoryName(category)
                                         : LevelTypeName(LevelHelper::GetLevelType(_levelIndex)));
    return p;
}

ParameterDictionary GameControllerBase::GetLevelStartParameters() {
    // The qualified call skips overrides, so a derived GetDefaultParameters() has no effect on
    // this set.
    ParameterDictionary p = GameControllerBase::GetDefaultParameters();
    p.TryAdd(kCatalogVersion, RemoteContentSystem::GetCatalogVersion());
    return p;
}

ParameterDictionary GameControllerBase::GetLevelSuccessParameters() {
    ParameterDictionary p = GameControllerBase::GetDefaultParameters();
    // Counts from the first move, unlike LevelTime. A first move at 5 s and a win at 65 s give a
    // play time of 60 s beside a level time of 65 s.
    p.Set(GameParameters::PlaySeconds, FormatFixed(GetPlayTime(), 1));
    return p;
}

ParameterDictionary GameControllerBase::GetLevelFailParameters() {
    return GameControllerBase::GetLevelSuccessParameters();
}

std::vector<std::string> GameControllerBase::GetDefaultAnalyticParameters() {
    return {GameParameters::LevelTime, GameParameters::LevelType, "level_index", "main_level_index"};
}

std::vector<std::string> GameControllerBase::GetLevelStartAnalyticParameters() {
    std::vector<std::string> keys = GetDefaultAnalyticParameters();
    keys.emplace_back(kCatalogVersion);
    return keys;
}

std::vector<std::string> GameControllerBase::GetLevelSuccessAnalyticParameters() {
    std::vector<std::string> keys = GetDefaultAnalyticParameters();
    keys.emplace_back(GameParameters::PlaySeconds);
    return keys;
}

std::vector<std::string> GameControllerBase::GetLevelFailAnalyticParameters() { return GetDefaultAnalyticParameters(); }

void GameControllerBase::OnFirstMove() {
    // Stored before the event goes out, so a listener that asks for GetPlayTime() already gets an
    // answer.
    _firstMoveTime = SecondsSinceSceneLoad();
    ParameterDictionary p;
    p.Set("first_move_time", _firstMoveTime);
    GameEventHubHelper::TriggerEvent(GameEventType::OnFirstMove, p, std::nullopt, std::nullopt, true);
}

float GameControllerBase::GetPlayTime() const {
    // Zero is the field's initial value and stands for "no first move yet".
    if (_firstMoveTime == 0) {
        engine::Log::Error("First move time is not set. Trigger OnFirstMove method before getting play time.");
        return 0;
    }
    return SecondsSinceSceneLoad() - _firstMoveTime;
}

std::vector<CollectibleData> GameControllerBase::GetActiveCollectiblesOnLevelSuccess(
    const ParameterDictionary& parameters) {
    std::vector<CollectibleData> out;
    int64_t trophies = 0;
    // A missing or non-integer entry adds no trophy item, while an amount of 0 still adds one.
    if (const ParamValue* v = parameters.TryGet("league_progress_amount"); v && v->TryGetInteger(trophies))
        out.emplace_back(CollectibleType::Trophy, static_cast<int>(trophies));
    const ParamValue* active = parameters.TryGet("seasonal_event_active");
    if (const bool* on = active ? active->TryGet<bool>() : nullptr; on && *on) {
        double amount = 0;
        if (const ParamValue* v = parameters.TryGet("seasonal_event_collection_multiplied_amount"))
            v->TryGetNumber(amount);
        // The cast drops the fraction, so 12.9 is shown as 12; without an amount entry the item
        // shows 0.
        out.emplace_back(CollectibleType::SeasonalEvent, static_cast<int>(amount));
    }
    // This part adds progress as well as reporting it, so the function must run once per win.
    // GameManager ensures that with _successHandled. The multiplier stays 1 when the entry is
    // missing.
    if (StarCollectionHelper::IsBarActive() && StarCollectionHelper::GetPersistedData().Id != 0) {
        double multiplier = 1;
        if (const ParamValue* v = parameters.TryGet("multiplier_amount")) v->TryGetNumber(multiplier);
        out.emplace_back(CollectibleType::StarCollection,
                         StarCollectionHelper::AddProgress(static_cast<float>(multiplier), 10, false));
    }
    return out;
}

}  // namespace quorlin
