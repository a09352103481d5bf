/*
 * Wires the accept button so that the caller's completion runs before the screen hides.
 */
#include "game/Modules/Utility/Consent/ConsentScreen.h"

#include "game/Modules/UI/ScreenButton.h"

namespace quorlin {

void ConsentScreen::PrepareOnce() {
    WireScreenButton(*this, "AcceptButton", [this] {
        TriggerOnComplete();
        HideScreen();
    });
}

}  // namespace quorlin
