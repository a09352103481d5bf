#pragma once
#include <span>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "game/Modules/Utility/Inventory/RewardData.h"

namespace quorlin {

class SpriteUpdater;

// The booster pictures of a bundle (a shop offer, a chest), filled in order
// from a reward list.
//   {"type": "SpriteUpdaterContainer"}
class SpriteUpdaterContainer : public engine::Component {
public:
    // The picture updaters on the active objects below this one, in
    // hierarchy order.
    void CollectSpriteUpdaterItems();
    // The booster rewards, in list order, go to the booster pictures in list
    // order; other rewards and other pictures are left alone. Boosters beyond
    // the pictures there are are logged and not shown.
    void UpdateSprites(std::span<const RewardData> rewards);

    size_t ItemCount() const { return _items.size(); }

private:
    std::vector<engine::Tracked<SpriteUpdater>> _items;
};

}  // namespace quorlin
