#pragma once
#include <span>
#include <vector>

#include "engine/Animator.h"
#include "engine/ChildRef.h"
#include "engine/Component.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "game/Modules/Art/SpriteLibrary/SpriteType.h"
#include "game/Modules/Utility/Inventory/RewardData.h"

namespace quorlin {

// A saga chest: the chest icon of the current level on the path (a tap
// shows what it holds) and the chest of the chest screen (it opens with its
// rewards).
//   {"type": "SagaChest2", "_chestAnimator": "Chest", "rewardText": "Rewards/First/Amount",
//    "reward2Text": "Rewards/Second/Amount", "reward2Image": "Rewards/Second/Icon",
//    "boosterSprites": [1, 3], "_rewardsCount": 1}
// ("boosterSprites" are the picture types shown for a second reward of
// Booster1 and of Booster2.)
class SagaChest2 : public engine::Component {
public:
    // Shows the amounts of the chest's free rewards.
    void SetRewards(std::span<const RewardData> freeRewards);
    // Shows them and opens the chest: "Collect2" for two rewards, "Collect" for one.
    void PlayCollectAnim(std::span<const RewardData> freeRewards);
    // The tooltip of the rewards of the current level's chest.
    void OnClick();

    engine::Text* RewardText() const { return rewardText.Get(*this); }
    engine::Text* Reward2Text() const { return reward2Text.Get(*this); }
    engine::Image* Reward2Image() const { return reward2Image.Get(*this); }
    engine::Animator* ChestAnimator() const { return _chestAnimator.Get(*this); }

    void Deserialize(const nlohmann::json& data) override;
    void Serialize(nlohmann::json& out) const override;

protected:
    // A chest with a button on its object opens the tooltip when tapped.
    void Awake() override;

private:
    engine::ChildRef<engine::Animator> _chestAnimator;
    engine::ChildRef<engine::Text> rewardText;
    engine::ChildRef<engine::Text> reward2Text;
    engine::ChildRef<engine::Image> reward2Image;
    std::vector<SpriteType> boosterSprites{SpriteType::Booster1, SpriteType::Booster2};
    int _rewardsCount = 1;
};

}  // namespace quorlin
