#pragma once
#include <functional>

#include "game/Modules/UI/BaseScreen.h"
#include "game/Modules/UI/OnCompleteScreenParameters.h"

namespace quorlin {

// A screen that runs its caller's completion action once, when the screen
// says it is done (TriggerOnComplete), or when it goes with its scene.
class OnCompleteScreen : public BaseScreen {
public:
    void Prepare(const std::shared_ptr<BaseScreenParameters>& parameters) override;
    void TriggerOnComplete();
    void OnDroppedBySceneChange() override { TriggerOnComplete(); }

protected:
    std::function<void()> OnComplete;
};

}  // namespace quorlin
