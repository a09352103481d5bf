/*
 * Hides its game object when the level is won, listening from Start until destruction; the flag
 * skips the removal when Start never ran.
 */
#include "game/Game/GameHudTop.h"

#include "engine/GameObject.h"
#include "game/Game/EventManager.h"
#include "game/Game/EventName.h"

namespace quorlin {

void GameHudTop::Start() {
    EventManager::AddListener(EventName::LevelSuccess, this, &GameHudTop::OnLevelSuccess);
    _listening = true;
}

void GameHudTop::OnDestroy() {
    if (_listening) EventManager::RemoveListener(EventName::LevelSuccess, this, &GameHudTop::OnLevelSuccess);
}

void GameHudTop::OnLevelSuccess() { GetGameObject()->SetActive(false); }

}  // namespace quorlin
