#pragma once
#include "game/Modules/UI/OnCompleteScreen.h"

namespace quorlin {

// The one-time introduction of the free chest in the menu: "ClaimButton" and
// "ExitButton" both close it, and its chest ("Fly", a
// CurvedCollect2ParametersMono) then flies to the menu's shop button. The
// caller's completion runs when the flight is over.
class FreeChestIntroScreen : public OnCompleteScreen {
public:
    void PrepareOnce() override;
    using OnCompleteScreen::HideScreen;
    void HideScreen(const std::string& source) override;
};

}  // namespace quorlin
