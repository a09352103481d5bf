#pragma once
#include "game/Modules/UI/OnCompleteScreen.h"

namespace quorlin {

// The wheel's one-time introduction in the menu: "Panel/ClaimButton" and
// "Panel/ExitButton" both close it, and its wheel ("Fly", a
// CurvedCollect2ParametersMono) then flies to the wheel's button. The
// caller's completion runs when the flight is over, or at once when no
// wheel button is on screen.
class FortuneWheelIntroScreen : public OnCompleteScreen {
public:
    void PrepareOnce() override;
    using OnCompleteScreen::HideScreen;
    void HideScreen(const std::string& source) override;
};

}  // namespace quorlin
