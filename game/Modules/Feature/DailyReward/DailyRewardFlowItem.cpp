/*
 * Opens the login calendar when a reward is due and hands it the flow's completion; otherwise the
 * completion runs at once, so a day without a reward doesn't stall the flow.
 */
#include "game/Modules/Feature/DailyReward/DailyRewardFlowItem.h"

#include <memory>

#include "game/Modules/Feature/DailyReward/DailyRewardHelper.h"
#include "game/Modules/UI/OnCompleteScreenParameters.h"
#include "game/Modules/UI/ScreenManager.h"

namespace quorlin {

void DailyRewardFlowItem::Process(Completion onComplete) {
    if (!DailyRewardHelper::ShouldGetDailyReward()) {
        if (onComplete) onComplete();
        return;
    }
    ScreenManager::ShowScreen(ScreenType::DailyRewardScreen,
                              std::make_shared<OnCompleteScreenParameters>(std::move(onComplete)));
}

}  // namespace quorlin
