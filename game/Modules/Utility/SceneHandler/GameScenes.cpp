#include "game/Modules/Utility/SceneHandler/GameScenes.h"

#include <string>

#include "engine/SceneManager.h"
#include "game/Modules/Utility/SceneHandler/SceneType.h"

namespace quorlin {

void GameScenes::Register() {
    engine::SceneManager::RegisterScene(std::string(SceneTypeName(SceneType::Initial)), &BuildInitial);
    engine::SceneManager::RegisterScene(std::string(SceneTypeName(SceneType::Menu)), &BuildMenu);
    engine::SceneManager::RegisterScene(std::string(SceneTypeName(SceneType::Game)), &BuildGame);
}

// The splash, the loading road, the menu and the level fill these as they come.
void GameScenes::BuildInitial() {}
void GameScenes::BuildMenu() {}
void GameScenes::BuildGame() {}

}  // namespace quorlin
