#pragma once
#include "game/Modules/Utility/Collectible/AnimatedRewardTarget.h"

namespace quorlin {

// Where a claimed x2 lands: the gauge (isButton false) while no x2 time is
// landed, the x2 button (isButton true) while it is; otherwise it takes
// nothing. Its optional clip plays when a sequence lands.
//   {"type": "MultiplierTarget", "targetType": "MultiplierGage", "isButton": false,
//    "targets": [{"IsInventoryTarget": true, "ItemType": 8, "TargetRect": ""}]}
class MultiplierTarget : public AnimatedRewardTarget {
public:
    bool isButton = false;

    void OnSingleComplete(InventoryItemType) override {}
    void OnSequenceComplete(InventoryItemType itemType) override;
    engine::RectTransform* GetTargetRect(InventoryItemType itemType) override;

    void Deserialize(const nlohmann::json& data) override;
};

}  // namespace quorlin
