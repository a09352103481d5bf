/*
 * Opens the shared reward screen as one step of the menu flow when a list is pending for its type,
 * and otherwise completes at once so the flow goes on.
 */
#include "game/Modules/UI/RewardScreen/RewardScreenFlowItem.h"

#include <memory>

#include "game/Modules/UI/RewardScreen/RewardScreenHelper.h"
#include "game/Modules/UI/RewardScreen/RewardScreenParameters.h"
#include "game/Modules/UI/ScreenManager.h"

namespace quorlin {

void RewardScreenFlowItem::Process(Completion onComplete) {
    if (!RewardScreenHelper::RewardDataExists(_type)) {
        if (onComplete) onComplete();
        return;
    }
    auto parameters = std::make_shared<RewardScreenParameters>();
    parameters->rewardScreenType = _type;
    // The completion is moved into the parameters, so nothing here may call it afterwards.
    parameters->onComplete = std::move(onComplete);
    ScreenManager::ShowScreen(ScreenType::RewardScreen, parameters);
}

}  // namespace quorlin
