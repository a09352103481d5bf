#pragma once
#include "game/Modules/UI/OnCompleteScreen.h"

namespace quorlin {

// Opens after the win that completes the charge. Continue sends the charge
// to the Play button (the flight set by the "Collect" part's
// CurvedCollectParameters) and closes the screen at once; the caller's step
// ends when the flight lands, or at once when there is nothing to fly to.
// Parts by path: "ContinueButton", "InfoText", "Collect" (CurvedCollectParameters).
class HyperChargeActivationScreen : public OnCompleteScreen {
public:
    static constexpr const char* InfoText = "Hypercharge is active until you <color=#ff0044>fail!</color>";

    void PrepareOnce() override;
    void Prepare(const std::shared_ptr<BaseScreenParameters>& parameters) override;
    void OnContinueClick();
    bool IsCollecting() const { return _collecting; }

private:
    bool _collecting = false;
};

}  // namespace quorlin
