#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ChildRef.h"
#include "game/Modules/UI/BaseScreen.h"
#include "game/Modules/Utility/Inventory/RewardData.h"
#include "game/Modules/Utility/Persistence/PersistedItem.h"

namespace engine {
class Animator;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace quorlin {

class NuboButton;
class SagaChest2;

// The chest of a won chest level: it opens at once and gives its free
// rewards; when the ad step is on, it then offers its second rewards for a
// rewarded advertisement. Everything granted is held back from the counters
// until the claim's end releases it. The screen completes exactly once.
//   {"type": "SagaChestScreen", "_sagaChest2": "FreeStep/Chest", "chestAnimator2": "AdStep/GiftBox",
//    "freeClaimButton": "FreeStep/ClaimButton", "adClaimButton": "AdStep/AdButton", "noThanksButton":
//    "AdStep/NoThanks", "noThanksText": "AdStep/NoThanks/Label", "freeStep": "FreeStep", "adStep": "AdStep",
//    "rewardImages2": [paths], "rewardTexts2": [paths], "appearWaitDuration": 1, "collectWaitDuration": 1.5}
class SagaChestScreen : public BaseScreen {
public:
    struct PersistedTypes {
        // The level index at the last opening of the chest screen (the key's
        // name is a historical accident kept for stored saves).
        static inline const PersistedItem<int> LastClaimedJourneyGift{"is_device_info_sent", -1};
    };

    void Prepare(const std::shared_ptr<BaseScreenParameters>& parameters) override;
    void FreeClaimClicked();
    void OnClaimEnd();
    void PrepareForAd();
    void AdClaimClicked();
    void NoThanksClicked();
    // The picture slot of an item type on the chest art; -1 (logged) for a
    // type the chest cannot show.
    static int GetSpriteIndex(InventoryItemType type);

    int Step() const { return step; }
    SagaChest2* Chest() const;
    bool IsCompleted() const { return _completed; }

    void OnDroppedBySceneChange() override;
    void Deserialize(const nlohmann::json& data) override;
    void Serialize(nlohmann::json& out) const override;

private:
    void Close();
    void Release(const std::vector<RewardData>& rewards, bool& held);
    std::string CustomParameter() const;

    engine::ChildRef<SagaChest2> _sagaChest2;
    engine::ChildRef<engine::Animator> chestAnimator2;
    engine::ChildRef<NuboButton> freeClaimButton;
    engine::ChildRef<NuboButton> adClaimButton;
    engine::ChildRef<NuboButton> noThanksButton;
    engine::ChildRef<engine::Text> noThanksText;
    engine::ChildRef<engine::RectTransform> freeStep;
    engine::ChildRef<engine::RectTransform> adStep;
    std::vector<engine::ChildRef<engine::Image>> rewardImages2;
    std::vector<engine::ChildRef<engine::Text>> rewardTexts2;
    float appearWaitDuration = 1;
    float collectWaitDuration = 1;
    nlohmann::json _fields = nlohmann::json::object();

    std::function<void()> onComplete;
    std::vector<RewardData> freeRewards;
    std::vector<RewardData> adRewards;
    int step = 0;
    bool _freeHeld = false;
    bool _adHeld = false;
    bool _claimEnded = false;
    bool _completed = true;
    int _opening = 0;
};

}  // namespace quorlin
