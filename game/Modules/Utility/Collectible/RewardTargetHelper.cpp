/*
 * Finds the reward target for an item or a target type by scanning the loaded scenes on each call.
 * Both TryGetTarget overloads go through GetRewardTarget and add the rectangle; nothing is cached.
 */
#include "game/Modules/Utility/Collectible/RewardTargetHelper.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/Modules/Utility/Collectible/RewardTarget.h"

namespace quorlin {

RewardTargetHelper::TargetPair RewardTargetHelper::TryGetTarget(InventoryItemType item) {
    RewardTarget* target = GetRewardTarget(item);
    if (!target) return {};
    return {target, target->GetTargetRect(item)};
}

RewardTargetHelper::TargetPair RewardTargetHelper::TryGetTarget(RewardTargetType type) {
    RewardTarget* target = GetRewardTarget(std::nullopt, type);
    if (!target) return {};
    // The rectangle can be null though the target is not, so a caller must check both.
    return {target, target->GetFirstTargetRect()};
}

RewardTarget* RewardTargetHelper::GetRewardTarget(std::optional<InventoryItemType> item,
                                                  std::optional<RewardTargetType> type) {
    if (!item && !type) {
        engine::Log::Error("Null target type!");
        return nullptr;
    }
    for (RewardTarget* target : engine::GameObject::FindObjectsOfType<RewardTarget>()) {
        if (item) {
            // A target whose matching reference has no live rectangle is passed over, and the
            // search goes on to the next.
            if (target->GetTargetRect(*item)) return target;
        } else if (target->Type() == *type) {
            return target;
        }
    }
    return nullptr;
}

}  // namespace quorlin
