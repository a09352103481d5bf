#pragma once
#include "game/Modules/Feature/StarCollection/StarCollectionStepView.h"
#include "game/Modules/UI/OnCompleteScreen.h"

namespace quorlin {

class StarCollectionIntroParameters : public OnCompleteScreenParameters {
public:
    using OnCompleteScreenParameters::OnCompleteScreenParameters;
};

// Opens a new star-collection event: the event starts when the screen
// opens, shows its first step, its reward and the time left, and both of its
// buttons lead on to the collection screen, which takes over the caller's
// completion. Parts by path: "Panel/Target" and "Panel/Time" (texts),
// "Panel/Slider", "Panel/Reward/Image", "Panel/Reward/Amount",
// "Panel/ContinueButton", "Panel/ExitButton".
class StarCollectionIntroScreen : public OnCompleteScreen {
public:
    void Prepare(const std::shared_ptr<BaseScreenParameters>& parameters) override;
    void OnContinueClicked();
    void TimerRoutine();

protected:
    void Update() override;

private:
    void PrepareOnce() override;

    StarCollectionStepView::SecondTimer _timer;
};

}  // namespace quorlin
