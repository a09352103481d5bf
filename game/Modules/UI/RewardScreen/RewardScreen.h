#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ChildRef.h"
#include "engine/Object.h"
#include "game/Modules/UI/BaseScreen.h"
#include "game/Modules/UI/RewardScreen/RewardScreenRecords.h"
#include "game/Modules/UI/RewardScreen/RewardScreenType.h"
#include "game/Modules/Utility/Inventory/RewardData.h"

namespace engine {
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace quorlin {

class CurvedCollectParameters;
class NuboButton;
class RewardScreenItem;

// The shared popup of rewards granted several at once (subscriptions, offers,
// events). The rewards were granted delayed; the screen lays them out (or
// lets them fly out of an origin), and at the collect press flies each to its
// counter, releasing the held-back amounts as they land.
//   {"type": "RewardScreen", "rewardScreenContainersNonOrigin": [[slot paths of layout 1], [layout 2], ...],
//    "rewardScreenContainersWithOrigin": [...], "rewardPrefabs": [{"type": 0, "prefab": "RewardScreen/Items/Coin"}],
//    "plainPrefab": "RewardScreen/Items/Plain", "origin": "Origin", "startOffsetDelay": 1,
//    "originSpawnDuration": 1, "button": "CollectButton",
//    "typeOnlyVisuals": [{"type": 3, "Objects": ["Titles/Weekly"]}]}
class RewardScreen : public BaseScreen {
public:
    void Prepare(const std::shared_ptr<BaseScreenParameters>& parameters) override;
    void DoTransition(engine::RectTransform* origin, std::vector<RewardData> rewards,
                      CurvedCollectParameters* parameters);
    void PrepareItems(std::vector<RewardData> rewards, bool transitionEnabled);
    void CollectClick();
    using BaseScreen::HideScreen;
    void HideScreen() override;
    void ClearItems();
    // A scene switch before the collect: what the screen held back is
    // released and the opener hears of the end.
    void OnDroppedBySceneChange() override;
    // The layouts in use: those for a fly-out when an origin is stored.
    const std::vector<RewardParent>& RewardScreenContainers() const;

    const std::vector<engine::Tracked<RewardScreenItem>>& CreatedItems() const { return createdItems; }
    bool CanCollectRewards() const { return canCollectRewards; }
    RewardScreenType Type() const { return rewardScreenType; }

    void Deserialize(const nlohmann::json& data) override;
    void Serialize(nlohmann::json& out) const override;

protected:
    void Awake() override;

private:
    void OnItemLanded();
    void OnItemCompleted(InventoryItemType type);
    void Finish();
    std::string PrefabFor(InventoryItemType type) const;

    nlohmann::json _fields = nlohmann::json::object();
    std::vector<RewardParent> rewardScreenContainersNonOrigin;
    std::vector<RewardParent> rewardScreenContainersWithOrigin;
    std::vector<RewardPrefabReference> rewardPrefabs;
    std::string plainPrefab;
    engine::ChildRef<engine::RectTransform> origin;
    float startOffsetDelay = 1;
    float originSpawnDuration = 1;
    engine::ChildRef<NuboButton> button;
    std::vector<RewardTypeReferences> typeOnlyVisuals;

    std::vector<engine::Tracked<RewardScreenItem>> createdItems;
    std::function<void()> _onComplete;
    std::function<void()> _onClaimClick;
    RewardScreenType rewardScreenType = RewardScreenType::StarCollection;
    engine::Tracked<engine::CanvasGroup> canvasGroup;
    bool canCollectRewards = false;
    bool _collected = false;
    // Rewards beyond the largest layout: released at the collect.
    std::vector<RewardData> _unshown;
    int _landed = 0;
    int _completed = 0;
    int _itemCount = 0;
    int _rewardCount = 0;
    // Bumped at each opening, so that callbacks of an earlier opening change nothing.
    int _opening = 0;
};

}  // namespace quorlin
