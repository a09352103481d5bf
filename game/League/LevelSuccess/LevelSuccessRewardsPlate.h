#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/Object.h"
#include "game/League/LevelSuccess/LevelSuccessReward.h"
#include "game/Modules/Analytics/ParameterDictionary.h"
#include "game/Modules/Utility/Collectible/CollectibleData.h"
#include "game/Modules/Utility/Inventory/RewardData.h"

namespace engine {
class RectTransform;
}

namespace quorlin {

// The row of reward entries on the level-complete screen: the level's coins
// first, then one entry per event collectible of the win.
//   {"type": "LevelSuccessRewardsPlate", "rewards": ["Coin", "Slot1", "Slot2", "Slot3"],
//    "collectibleMultiplyAnimationDelay": 0.15}
// `rewards` are child paths of the entries; the first is the coin entry.
class LevelSuccessRewardsPlate : public engine::Component {
public:
    std::vector<engine::Tracked<LevelSuccessReward>> rewards;
    // The entry of each collectible type, in the order they were placed.
    std::vector<std::pair<CollectibleType, engine::Tracked<LevelSuccessReward>>> collectibles;
    static const std::map<CollectibleType, int>& collectiblePriorityMap();
    engine::Tracked<engine::RectTransform> coinRewardRect;
    engine::Tracked<engine::RectTransform> trophyRewardRect;
    float collectibleMultiplyAnimationDelay = 0.15f;

    void Prepare(const RewardData& reward, const std::vector<CollectibleData>& gained, float multiplier,
                 const ParameterDictionary& parameters);
    void MultiplyCollectibles(const ParameterDictionary& parameters);
    void StartReceivingCoinMultiplier();
    void SetCoinRewardAmountText(const RewardData& reward, float multiplier);
    void PrepareForCoinMultiplier(const RewardData& reward, float multiplier);
    void MultiplyCoins();
    engine::RectTransform* GetCoinRewardRect() const { return coinRewardRect.Get(); }
    engine::RectTransform* GetTrophyRewardRect() const { return trophyRewardRect.Get(); }
    LevelSuccessReward* CoinEntry() const;

    void Deserialize(const nlohmann::json& data) override;

protected:
    void Awake() override;

private:
    std::vector<std::string> _rewardPaths;
};

}  // namespace quorlin
