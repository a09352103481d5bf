#pragma once
#include "engine/Object.h"
#include "game/Modules/Utility/Inventory/InventoryItemType.h"

namespace engine {
class RectTransform;
}

namespace quorlin {

// One rectangle of a reward target and the item type it receives.
struct TargetRectReference {
    bool IsInventoryTarget = true;
    InventoryItemType ItemType = InventoryItemType::Currency1;
    engine::Tracked<engine::RectTransform> TargetRect;
};

}  // namespace quorlin
