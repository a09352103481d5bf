/*
 * Settles a reward screen that was dropped before it could open, so that no amount stays held back
 * and the opener still hears of the end.
 */
#include "game/Modules/UI/RewardScreen/RewardScreenParameters.h"

#include "game/Modules/UI/RewardScreen/RewardScreenHelper.h"
#include "game/Modules/Utility/Inventory/InventoryHelper.h"

namespace quorlin {

void RewardScreenParameters::OnScreenDropped() {
    if (const auto rewards = RewardScreenHelper::GetRewardData(rewardScreenType))
        for (const RewardData& reward : *rewards) InventoryHelper::ReduceDelayed(reward.Type, reward.Amount);
    RewardScreenHelper::ResetRewardData(rewardScreenType);
    // Moved out and cleared first, so a repeated drop cannot report twice.
    auto complete = std::move(onComplete);
    onComplete = nullptr;
    if (complete) complete();
}

}  // namespace quorlin
