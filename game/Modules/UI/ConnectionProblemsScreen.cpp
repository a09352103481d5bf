/*
 * Wires ContinueButton so that pressing it closes the screen and does nothing else.
 */
#include "game/Modules/UI/ConnectionProblemsScreen.h"

#include "game/Modules/UI/ScreenButton.h"

namespace quorlin {

void ConnectionProblemsScreen::PrepareOnce() {
    WireScreenButton(*this, "ContinueButton", [this] { HideScreen(); });
}

}  // namespace quorlin
