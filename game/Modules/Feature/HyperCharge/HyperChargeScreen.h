#pragma once
#include "engine/Event.h"
#include "game/Modules/UI/OnCompleteScreen.h"

namespace quorlin {

// What hypercharge is and how far it is charged: the slider shows the wins
// out of 12; below the open level a lock panel says where it unlocks.
// Continue, Exit and the lock panel's back button close it and end the
// caller's step.
// Parts by path: "ContinueButton", "ExitButton", "LockPanel", "LockPanel/Text", "LockPanel/BackButton",
// "Slider", "ActivationInfo", "InfoText", "Timer" (a Text).
class HyperChargeScreen : public OnCompleteScreen {
public:
    static constexpr const char* LockText = "Hypercharge will unlock at Level {0}!";
    static constexpr const char* ActiveText = "Hypercharge is active until you fail!";
    static constexpr const char* ChargeText = "Beat 12 levels to activate the Hypercharge!";

    void PrepareOnce() override;
    void Prepare(const std::shared_ptr<BaseScreenParameters>& parameters) override;
    void OnContinueClick();
    void OnExitClick();
    void OnLockPanelBackClick();
    void OnEventTimeUpdated(int seconds);

protected:
    void OnDestroy() override;

private:
    void Complete();
    engine::Event<int>::Handle _timeUpdated;
};

}  // namespace quorlin
