#include "game/Modules/Feature/FortuneWheel/FortuneWheelFlowItem.h"

#include "game/Modules/Feature/NuboFeature/BaseNuboFeature.h"
#include "game/Modules/UI/ScreenManager.h"

namespace quorlin {

void FortuneWheelFlowItem::Process(Completion onComplete) {
    BaseNuboFeatureFlowItem::Process(onComplete);
    // A screen that cannot open runs the completion itself.
    if (_feature && _feature->ShouldShowIntroScreenInFlow()) {
        ScreenManager::ShowScreen(ScreenType::FortuneWheelIntroScreen, onComplete);
        return;
    }
    onComplete();
}

}  // namespace quorlin
