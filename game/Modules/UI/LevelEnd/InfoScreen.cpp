/*
 * Closes the explanation screen from two exit buttons and from booster state changes, all hooked
 * up in Start.
 */
#include "game/Modules/UI/LevelEnd/InfoScreen.h"

#include "engine/Object.h"
#include "game/Modules/UI/ScreenButton.h"

namespace quorlin {

void InfoScreen::Start() {
    WireScreenButton(*this, "Popup/ExitButton", engine::WeakCall(this, &InfoScreen::OnExitButtonClicked));
    WireScreenButton(*this, "BgExitButton", engine::WeakCall(this, &InfoScreen::OnExitButtonClicked));
    // The handle ends the subscription with this component.
    _boosterStateChanged = BoosterController::OnBoosterStateChanged().Subscribe(
        engine::WeakCall(this, &InfoScreen::OnBoosterStateChanged));
}

void InfoScreen::OnExitButtonClicked() { HideScreen(); }

// The type is ignored, so a selection of whichever booster closes the screen. The subscription is
// not tied to the screen being shown, hence the isScreenActive test.
void InfoScreen::OnBoosterStateChanged(BoosterType, BoosterController::StateChange change) {
    if (isScreenActive && BoosterButtonStateExtensions::IsSelected(change.second)) HideScreen();
}

}  // namespace quorlin
