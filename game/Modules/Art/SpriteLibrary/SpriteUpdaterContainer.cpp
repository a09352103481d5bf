/*
 * Hands the booster rewards of a list to the booster pictures found below this object.
 * CollectSpriteUpdaterItems must run before UpdateSprites, and again when the objects below
 * change, since the list is not refreshed by itself.
 */
#include "game/Modules/Art/SpriteLibrary/SpriteUpdaterContainer.h"

#include <fmt/format.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "game/Modules/Art/SpriteLibrary/SpriteLibraryHelper.h"
#include "game/Modules/Art/SpriteLibrary/SpriteUpdater.h"
#include "game/Modules/Utility/Inventory/InventoryHelper.h"

namespace quorlin {
namespace {
// Walks depth first, a parent before its children. An inactive child is skipped together with
// everything below it.
void Collect(engine::Transform* parent, std::vector<engine::Tracked<SpriteUpdater>>& out) {
    for (size_t i = 0; i < parent->ChildCount(); ++i) {
        engine::Transform* child = parent->GetChild(i);
        if (!child->GetGameObject()->ActiveSelf()) continue;
        if (auto* updater = child->GetGameObject()->GetComponent<SpriteUpdater>()) out.emplace_back(updater);
        Collect(child, out);
    }
}
}  // namespace

void SpriteUpdaterContainer::CollectSpriteUpdaterItems() {
    _items.clear();
    Collect(GetTransform(), _items);
}

void SpriteUpdaterContainer::UpdateSprites(std::span<const RewardData> rewards) {
    // The booster pictures are picked out before the first repaint, because isBoosterSprite goes
    // by the type a picture holds at that moment.
    std::vector<SpriteUpdater*> boosters;
    for (const auto& item : _items)
        if (SpriteUpdater* updater = item.Get(); updater && updater->isBoosterSprite()) boosters.push_back(updater);
    size_t k = 0;
    int unshown = 0;
    for (const RewardData& reward : rewards) {
        if (!InventoryHelper::IsBoosterType(reward.Type)) continue;
        const auto type = SpriteLibraryHelper::GetSpriteType(reward.Type);
        // A booster without a picture type uses up no picture.
        if (!type) continue;
        if (k >= boosters.size()) {
            ++unshown;
            continue;
        }
        // With two pictures and three booster rewards, k stops at 2 and unshown becomes 1.
        boosters[k++]->UpdateSprite(*type, SpriteStyle::Default);
    }
    if (unshown > 0)
        engine::Log::Error(
            fmt::format("SpriteUpdaterContainer {0}: {1} booster reward(s) beyond its {2} booster "
                        "picture(s) are not shown",
                        GetName(), unshown, boosters.size()));
}

}  // namespace quorlin
