#pragma once
#include <optional>
#include <vector>

#include "game/Modules/UI/RewardScreen/RewardScreenType.h"
#include "game/Modules/Utility/Inventory/RewardData.h"

namespace engine {
class RectTransform;
}

namespace quorlin {

class CurvedCollectParameters;

// The rewards waiting for the reward screen, per feature. A feature grants
// its items "delayed" (so the counters do not show them yet), stores them
// here and opens the screen (or lets the menu flow open it); the screen
// releases the delayed amounts as the items reach their counters. Pending
// lists live in memory only: the inventory already holds the amounts.
class RewardScreenHelper {
public:
    // Replaces a pending list of that type.
    static void SetRewardData(RewardScreenType type, std::vector<RewardData> rewards);
    // The same, and the items fly out of `origin` (with those settings) when
    // the screen opens. One origin is kept for all types.
    static void SetRewardData(RewardScreenType type, std::vector<RewardData> rewards, engine::RectTransform* origin,
                              CurvedCollectParameters* parameters);
    // Forgets the type's list and the origin (the fly-out settings stay).
    static void ResetRewardData(RewardScreenType type);
    static std::optional<std::vector<RewardData>> GetRewardData(RewardScreenType type);
    static bool RewardDataExists(RewardScreenType type);
    static bool TryGetOrigin(engine::RectTransform*& origin, CurvedCollectParameters*& parameters);

    // The screen's order: coins, skip-ad tickets, the boosters, the
    // pre-boosters, the multiplier and the timed boosters; other types after
    // those in item type order. Sorts in place, keeping equal ranks in order.
    static std::vector<RewardData>& OrderRewards(std::vector<RewardData>& rewards);
    // The rank of a type in that order.
    static int RewardTypeToIndex(InventoryItemType type);

    // Debug console option: grants the rewards delayed (source "SR") and opens
    // the screen of that type with them.
    static void ShowDebugRewardScreen(RewardScreenType type, std::vector<RewardData> rewards);
};

}  // namespace quorlin
