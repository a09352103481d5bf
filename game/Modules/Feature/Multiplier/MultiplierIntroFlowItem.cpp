/*
 * Decides at two points of the menu flow whether an x2 screen is due. When one is shown, the
 * completion travels with it and the flow waits for that screen; when none is due, the step runs
 * the completion itself, since the flow would otherwise stop there.
 */
#include "game/Modules/Feature/Multiplier/MultiplierIntroFlowItem.h"

#include <memory>

#include "game/Modules/Feature/Multiplier/MultiplierManager.h"
#include "game/Modules/Feature/Multiplier/MultiplierPopUp.h"
#include "game/Modules/UI/ScreenManager.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "game/Modules/Utility/Level/LevelHelper.h"

namespace quorlin {

void MultiplierIntroFlowItem::Process(Completion onComplete) {
    BaseNuboFeatureFlowItem::Process(onComplete);
    // A screen that cannot open runs the completion itself.
    if (MultiplierManager::ShouldShowIntro()) {
        ScreenManager::ShowScreen(ScreenType::MultiplierIntroScreen, onComplete);
        return;
    }
    onComplete();
}

bool MultiplierIntroFlowItemAfterSegmentation::ShouldProcess(bool) {
    // The argument is ignored here; whether a win came before is checked in Process through the
    // stored _afterWin.
    if (LevelHelper::GetLevelIndex() < MultiplierManager::GetFirstMultipliedLevel()) return false;
    return !MultiplierManager::IsX2Active();
}

void MultiplierIntroFlowItemAfterSegmentation::Process(Completion onComplete) {
    const int level = LevelHelper::GetLevelIndex();
    // The remainder test also works below 17, where the difference is negative: level 11 gives -6
    // % 6 = 0 and matches, level 12 gives -5 and does not.
    const bool offered = ConfigSystem::GetBool(ConfigKey::X2AndLevelRaceAutoPopUpEnabled) &&
                         level >= MultiplierManager::X2MultiplierOpenLevel() && _afterWin && (level - 17) % 6 == 0 &&
                         (!MultiplierManager::IsX2Active() || _isFinal);
    if (!offered) {
        onComplete();
        return;
    }
    // A pop-up that cannot open runs the completion through its parameters.
    ScreenManager::ShowScreen(ScreenType::MultiplierPopUp,
                              std::make_shared<MultiplierPopUpParameters>(ScreenOpenType::Flow, onComplete));
}

}  // namespace quorlin
