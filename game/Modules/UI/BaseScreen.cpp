/*
 * Keeps a screen's open flag and reports its closing to ScreenManager.
 */
#include "game/Modules/UI/BaseScreen.h"

#include "engine/GameObject.h"
#include "game/Modules/UI/ScreenManager.h"

namespace quorlin {

void BaseScreen::Prepare(const std::shared_ptr<BaseScreenParameters>&) { isScreenActive = true; }

void BaseScreen::HideScreen(const std::string& source) {
    // Read before the flag is cleared, so hiding an already closed screen reports false.
    const bool wasOpen = isScreenActive;
    GetGameObject()->SetActive(false);
    isScreenActive = false;
    ScreenManager::OnScreenHidden(*this, source, wasOpen);
}

}  // namespace quorlin
