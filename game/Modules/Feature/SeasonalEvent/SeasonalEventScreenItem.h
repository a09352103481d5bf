#pragma once
#include <string>
#include <vector>

#include "engine/ChildRef.h"
#include "engine/Component.h"
#include "game/Modules/Utility/Inventory/RewardData.h"

namespace engine {
class Animator;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace quorlin {

class NuboButton;
class ShopTextItem;

enum class SeasonalEventScreenItemState { Locked = 0, UnlockedLast = 1, UnlockedPrev = 2 };

// One stage of the event screen: its rewards, the points it needs, its gift
// and its look by state (locked, the highest stage reached, or a stage
// passed on the way to a higher one).
//   {"type": "SeasonalEventScreenItem", "spriteUpdaters": ["Rewards/Slot0/Icon", ...],
//    "shopTextItems": ["Rewards/Slot0/Amount", ...], "scoreText": "Score", "animator": ".",
//    "chestAnimator": "Chest", "chest": "Chest", "button": "Chest", "tooltip": "Tooltip"}
class SeasonalEventScreenItem : public engine::Component {
public:
    void Prepare(const std::vector<RewardData>& rewards, int neededScore, int baseSorting,
                 SeasonalEventScreenItemState state, bool animate);
    void UnlockTheItem(bool animate);
    void UpdateAnims(bool animate);
    void OnClick();
    void UpdateState(SeasonalEventScreenItemState state) { _state = state; }
    // The gift as the start of the reward screen's flight, drawn over the screens.
    engine::RectTransform* GetChestForRewardScreen();

    SeasonalEventScreenItemState State() const { return _state; }
    // The look the item plays now.
    std::string AnimatorState() const;

    void Deserialize(const nlohmann::json& data) override;

protected:
    void OnDestroy() override;

private:
    void Play(const char* state);

    std::vector<engine::ChildRef<engine::Image>> spriteUpdaters;
    std::vector<engine::ChildRef<ShopTextItem>> shopTextItems;
    engine::ChildRef<engine::Text> scoreText;
    engine::ChildRef<engine::Animator> animator;
    engine::ChildRef<engine::Animator> chestAnimator;
    engine::ChildRef<engine::RectTransform> chest;
    engine::ChildRef<NuboButton> button;
    std::string tooltip;
    int baseSorting = 0;
    SeasonalEventScreenItemState _state = SeasonalEventScreenItemState::Locked;
    uint64_t _listener = 0;
};

}  // namespace quorlin
