/*
 * Keeps one game type in static state, written by the level controller at creation, and answers
 * either with the last type whatever the scene, or with the type only while the game scene is
 * current.
 */
#include "game/Game/GameControllerData.h"

#include "engine/Statics.h"
#include "game/Modules/Utility/SceneHandler/SceneHandler.h"

namespace quorlin {
namespace {

struct State {
    GameType activeGameType = GameType::Normal;
};

State& S() { return engine::StaticState<State>::Get(); }

}  // namespace

GameType GameControllerData::ActiveGameType() { return S().activeGameType; }

void GameControllerData::SetActiveGameType(GameType gameType) { S().activeGameType = gameType; }

GameType GameControllerData::GetActiveGameType() {
    return SceneHandler::GetCurrentScene() == SceneType::Game ? S().activeGameType : GameType::Normal;
}

std::string GameControllerData::GetSourcePrefix() {
    return S().activeGameType != GameType::Normal ? "survivor_mode_" : "";
}

}  // namespace quorlin
