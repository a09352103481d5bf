#pragma once
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "game/Modules/UI/RewardScreen/RewardScreenType.h"
#include "game/Modules/Utility/Inventory/InventoryItemType.h"

namespace engine {
class GameObject;
}

namespace quorlin {

// One layout of the reward screen: the slots of its rewards, in display order.
struct RewardParent {
    std::vector<engine::Tracked<engine::RectTransform>> rewardScreenItems;
};

// The item template shown for rewards of one type (a resource path).
struct RewardPrefabReference {
    InventoryItemType type = InventoryItemType::Currency1;
    std::string prefab;
};

// Objects of the screen shown only on screens of one type (a title, a banner).
struct RewardTypeReferences {
    RewardScreenType type = RewardScreenType::StarCollection;
    std::vector<engine::Tracked<engine::GameObject>> Objects;
};

}  // namespace quorlin
