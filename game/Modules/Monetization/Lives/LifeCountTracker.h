#pragma once
#include "engine/Object.h"
#include "game/Modules/Monetization/Lives/LifeSystemHelper.h"
#include "game/Modules/Utility/Inventory/InventoryTracker.h"

namespace engine {
class GameObject;
}

namespace quorlin {

// The life count label: the lives held ("FULL" at 5), or the unlimited time
// left with its marker shown (a path beside the label or below it).
//   {"type": "LifeCountTracker", "unlimitedMarker": "Heart/UnlimitedMarker"}
class LifeCountTracker : public InventoryTracker {
public:
    void Deserialize(const nlohmann::json& data) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTrigger(int amount) override;

private:
    void Redraw();

    std::string _unlimitedMarker = "UnlimitedMarker";
    InventoryHelper::TrackerHandle _unlimitedHandle;
    LifeSystemHelper::LifeGainHandle _onLifeGain;
};

}  // namespace quorlin
