/*
 * Connects the panel's two buttons to scene loads, one back into the game scene and one to the
 * menu.
 */
#include "game/Game/LevelLoadError.h"

#include "game/Modules/UI/ScreenButton.h"
#include "game/Modules/Utility/SceneHandler/SceneHandler.h"

namespace quorlin {

void LevelLoadError::Start() {
    WireScreenButton(*this, "Panel/RetryButton", engine::WeakCall(this, &LevelLoadError::Retry));
    WireScreenButton(*this, "Panel/MenuButton", engine::WeakCall(this, &LevelLoadError::GoToMenu));
}

// The level text is loaded again as the game scene loads.
void LevelLoadError::Retry() {
    // Both buttons share this flag and nothing here clears it, so a second press on either one
    // cannot request another load.
    if (_pressed) return;
    _pressed = true;
    SceneHandler::LoadScene(SceneType::Game, "Level load retry", true);
}

void LevelLoadError::GoToMenu() {
    if (_pressed) return;
    _pressed = true;
    SceneHandler::LoadScene(SceneType::Menu, "Level load failed", true);
}

}  // namespace quorlin
