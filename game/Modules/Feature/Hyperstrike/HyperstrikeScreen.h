#pragma once
#include "game/Modules/UI/OnCompleteScreen.h"

namespace quorlin {

// Hyper Strike's information screen: the wins so far on a bar split into
// the target's parts, what activates it or that it is active, and a lock
// panel while it is not open. Continue, Exit and the lock panel's back
// button close it and complete the caller's step once.
// Parts: "ContinueButton", "ExitButton", "LockPanel" (with "BackButton" and
// "Text"), "ProgressSlider" (a Slider), "ActivationInfo", "InfoText", the
// dividers under "ProgressBarDividers", "TooltipButton".
class HyperstrikeScreen : public OnCompleteScreen {
public:
    static constexpr const char* LockText = "Hyper Strike will unlock at Level {0}!";
    static constexpr const char* ActiveInfoText = "Hyper Strike is active until you fail!";
    static constexpr const char* InactiveInfoText = "Beat {0} levels to activate the Hyper Strike!";

    void PrepareOnce() override;
    void Prepare(const std::shared_ptr<BaseScreenParameters>& parameters) override;

private:
    void Close();
};

}  // namespace quorlin
