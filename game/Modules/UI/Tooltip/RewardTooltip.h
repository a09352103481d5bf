#pragma once
#include <span>
#include <string>
#include <vector>

#include "game/Modules/UI/Tooltip/HorizontalViewType.h"
#include "game/Modules/UI/Tooltip/TooltipObject.h"
#include "game/Modules/UI/Tooltip/VerticalViewType.h"
#include "game/Modules/Utility/Inventory/RewardData.h"

namespace engine {
class Transform;
}

namespace quorlin {

class RewardTooltipItem;

// The rewards behind an icon (a chest, a prize), one row each.
//   {"type": "RewardTooltip", "tooltipType": 0, "container": ".", "Items": ["Rows/Row0", "Rows/Row1", ...]}
class RewardTooltip : public TooltipObject {
public:
    // The rewards are the request's first datum (a list of RewardData).
    void Prepare(const std::vector<std::any>& data) override;
    std::vector<RewardTooltipItem*> Items() const;

    // Opens the reward tooltip of `caller` (see TooltipHelper for placement).
    static void ShowTooltip(engine::Transform* caller, engine::Transform* parent, engine::Vector3 position,
                            engine::Vector3 centre, float verticalOffset, std::vector<RewardData> rewards,
                            HorizontalViewType horizontal, VerticalViewType vertical, int sortingOrder);

    void Deserialize(const nlohmann::json& data) override;
    void Serialize(nlohmann::json& out) const override;

private:
    std::vector<engine::ChildRef<RewardTooltipItem>> _items;
};

}  // namespace quorlin
