#pragma once
#include "game/Modules/UI/BaseScreen.h"
#include "game/Modules/UI/Settings/SettingsScreenParameters.h"

namespace quorlin {

// The settings popup of the menu and the level: the sound and vibration
// switches (SettingsScreenButton), an exit button, inside a level the home
// button (from the saga start level on), the hearts while lives count, and a
// support text about the A/B tests that three quick taps on the info button
// show and hide. Its parts are found below it by path:
//   Popup/HomeButtonParent[/HomeButton], Popup/ExitButton, Popup/InfoButton,
//   Popup/InfoText, Popup/HeartContainer (home and info text may be absent).
class SettingsScreen : public BaseScreen {
public:
    static constexpr float tapInterval = 0.3f;

    void Prepare(const std::shared_ptr<BaseScreenParameters>& parameters) override;
    void OnHomeButtonClick();
    void OnInfoTriggerClicked();

    SettingsScreenOpenSource Source() const { return source; }

protected:
    void Start() override;

private:
    SettingsScreenOpenSource source = SettingsScreenOpenSource::Menu;
    double lastPressedTime = 0;
    int pressCount = 0;
};

}  // namespace quorlin
