#pragma once
#include <optional>
#include <utility>

#include "game/Modules/Utility/Collectible/RewardTargetType.h"
#include "game/Modules/Utility/Inventory/InventoryItemType.h"

namespace engine {
class RectTransform;
}

namespace quorlin {

class RewardTarget;

// Finds, at the moment of a flight, where a reward lands: the first active
// reward target of the loaded scenes (in the engine's order) that takes the
// item type, or that has the named target type.
class RewardTargetHelper {
public:
    // (target, rectangle); both null when there is none.
    using TargetPair = std::pair<RewardTarget*, engine::RectTransform*>;

    static TargetPair TryGetTarget(InventoryItemType item);
    static TargetPair TryGetTarget(RewardTargetType type);
    // By the item type when one is given, else by the target type; null
    // (logged "Null target type!") when neither is given.
    static RewardTarget* GetRewardTarget(std::optional<InventoryItemType> item,
                                         std::optional<RewardTargetType> type = std::nullopt);
};

}  // namespace quorlin
