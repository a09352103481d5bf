#include "game/Modules/GameScenes.h"

#include <string>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/SceneManager.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "game/Game/CameraController.h"
#include "game/Game/GameHudBG.h"
#include "game/Game/GameManager.h"
#include "game/Game/LevelBoard.h"
#include "game/Game/Move.h"
#include "game/Game/SwapBooster.h"
#include "game/Game/TeleportBooster.h"
#include "game/Modules/UI/MenuScene.h"
#include "game/Modules/UI/NuboButton.h"
#include "game/Modules/Utility/SceneHandler/SceneType.h"

namespace quorlin {

void GameScenes::Register() {
    engine::SceneManager::RegisterScene(std::string(SceneTypeName(SceneType::Initial)), &BuildInitial);
    engine::SceneManager::RegisterScene(std::string(SceneTypeName(SceneType::Menu)), &BuildMenu);
    engine::SceneManager::RegisterScene(std::string(SceneTypeName(SceneType::Game)), &BuildGame);
}

// The splash: its component takes the start-up road on from the country
// lookup and consent to the loading screen.
void GameScenes::BuildInitial() { engine::Templates::Instantiate("Splash"); }

void GameScenes::BuildMenu() { MenuScene::Build(); }

// The carriage seen from above through the main camera, and the level
// controller with its board and move input; the controller plays the level
// the level system has loaded for this scene. The interface over it names the
// level and counts moves and time; only its buttons (settings, side skip) take taps.
void GameScenes::BuildGame() {
    engine::GameObject* camera = engine::GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->GetTransform()->SetPosition({0, 0, -20});
    camera->AddComponent<engine::Camera>()->SetOrthographicSize(CameraController::kBaseSize);
    camera->AddComponent<CameraController>();

    engine::GameObject* controller = engine::GameObject::Create("GameManager");
    engine::GameObject::Create("Board", controller->GetTransform());
    controller->AddComponent<LevelBoard>();
    controller->AddComponent<Move>();
    controller->AddComponent<SwapBooster>();
    controller->AddComponent<TeleportBooster>();
    GameManager* manager = controller->AddComponent<GameManager>();
    engine::GameObject* hud = engine::Templates::Instantiate("Gameplay/GameHud");

    // The controller shows and hides these when it builds the level: the moves
    // display only with a move limit, the large background for a timed or
    // limited level and the small one otherwise; the clock only in a timed
    // level. The side skip at the right edge shows by the controller's rule.
    auto child = [hud](const char* path) -> engine::GameObject* {
        engine::Transform* t = hud->GetTransform()->Find(path);
        return t ? t->GetGameObject() : nullptr;
    };
    auto background = [&child](const char* path) -> GameHudBG* {
        engine::GameObject* go = child(path);
        return go ? go->GetComponent<GameHudBG>() : nullptr;
    };
    GameManager::Hud parts;
    parts.movesDisplay = child("MovesDisplay");
    parts.timeDisplay = child("TimeDisplay");
    parts.sideSkipButton = child("SideSkip");
    if (parts.sideSkipButton)
        if (auto* button = parts.sideSkipButton->GetComponent<NuboButton>())
            button->AddListener(engine::WeakCall(manager, &GameManager::OnSkipClickedInHUD));
    parts.boosterPanel = child("BoosterPanel");
    parts.largeTopBackground = background("LargeTopBackground");
    parts.smallTopBackground = background("SmallTopBackground");
    manager->SetHud(std::move(parts));
    // The seasonal event's countdown or combo over the interface, when the event runs.
    engine::Templates::Instantiate("Gameplay/SeasonalEventGamePlayManager");
    // The Hyper Strike gun, on the interface under the screens and the
    // lessons; it hides itself while Hyper Strike is switched off.
    engine::Templates::Instantiate("Gameplay/HyperstrikeIngame", hud->GetTransform());
    // The lessons of the first levels, over the interface; made after the bar,
    // whose buttons they point at.
    engine::Templates::Instantiate("Gameplay/Tutorial");
    // The hand that points at board cells during the walking lessons.
    engine::Templates::Instantiate("Gameplay/TutorialHand");
}

}  // namespace quorlin
