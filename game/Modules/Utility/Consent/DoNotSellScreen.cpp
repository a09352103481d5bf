/*
 * Wires the two answer buttons to store the player's choice through ConsentHelper before the
 * screen hides, while the close button hides it without storing anything.
 */
#include "game/Modules/Utility/Consent/DoNotSellScreen.h"

#include "game/Modules/UI/ScreenButton.h"
#include "game/Modules/Utility/Consent/ConsentHelper.h"

namespace quorlin {

void DoNotSellScreen::PrepareOnce() {
    WireScreenButton(*this, "CloseButton", [this] { HideScreen(); });
    WireScreenButton(*this, "SellButton", [this] {
        ConsentHelper::SetApplovinDoNotSell(false);
        HideScreen();
    });
    WireScreenButton(*this, "DoNotSellButton", [this] {
        ConsentHelper::SetApplovinDoNotSell(true);
        HideScreen();
    });
}

}  // namespace quorlin
