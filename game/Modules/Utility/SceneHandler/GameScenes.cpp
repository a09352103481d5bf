#include "game/Modules/Utility/SceneHandler/GameScenes.h"

#include <string>

#include "engine/SceneManager.h"
#include "engine/Templates.h"
#include "game/Modules/Utility/SceneHandler/SceneType.h"

namespace quorlin {

void GameScenes::Register() {
    engine::SceneManager::RegisterScene(std::string(SceneTypeName(SceneType::Initial)), &BuildInitial);
    engine::SceneManager::RegisterScene(std::string(SceneTypeName(SceneType::Menu)), &BuildMenu);
    engine::SceneManager::RegisterScene(std::string(SceneTypeName(SceneType::Game)), &BuildGame);
}

// The splash: its component takes the start-up road on from the country
// lookup and consent to the loading screen.
void GameScenes::BuildInitial() {
    engine::Templates::Instantiate("Splash");
}

// The menu and the level fill these as they come.
void GameScenes::BuildMenu() {}
void GameScenes::BuildGame() {}

}  // namespace quorlin
