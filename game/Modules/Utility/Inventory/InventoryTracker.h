#pragma once
#include "engine/Component.h"
#include "engine/Object.h"
#include "game/Modules/Utility/Inventory/InventoryHelper.h"

namespace engine {
class Text;
}

namespace quorlin {

// A counter of one item type on its own object's text: the count the player
// should see (amounts still flying held back), a countdown for timed types.
//   {"type": "InventoryTracker", "itemType": 0}
class InventoryTracker : public engine::Component {
public:
    InventoryItemType type = InventoryItemType::Currency1;

    void Deserialize(const nlohmann::json& data) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    virtual void OnTrigger(int amount);

    engine::Tracked<engine::Text> _trackingText;
    bool _isTimed = false;

private:
    InventoryHelper::TrackerHandle _handle;
};

}  // namespace quorlin
