#pragma once
#include "game/Modules/Utility/Collectible/CollectibleType.h"

namespace quorlin {

// One event collectible gained in a level, shown on the level-complete screen.
struct CollectibleData {
    CollectibleData() = default;
    CollectibleData(CollectibleType type, int value) : collectibleType(type), amount(value) {}

    CollectibleType collectibleType = CollectibleType::Trophy;
    int amount = 0;

    bool operator==(const CollectibleData&) const = default;
};

}  // namespace quorlin
