#pragma once
#include "engine/Component.h"
#include "engine/Event.h"
#include "game/Modules/Utility/Inventory/InventoryHelper.h"

namespace quorlin {

class MultiplierGageVisual;

// The menu's multiplier gauge. It tells the multiplier's make-up as an
// animation: it starts at x1 (the total divided by itself) and each factor
// that lands (onDivide) lifts it by that factor, so that the needle climbs
// to the total. It hides itself below the first multiplied level.
//   {"type": "MultiplierController", "animationsEnabled": true}
// with a MultiplierGageVisual on its object.
class MultiplierController : public engine::Component {
public:
    bool animationsEnabled = true;

    float Divider() const { return _multiplierDivider; }
    float ShownValue() const;
    void Refresh(bool animate);

    void Deserialize(const nlohmann::json& data) override;
    void Serialize(nlohmann::json& out) const override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnX2Changed(int newAmount);

    float _multiplierDivider = 1;
    bool _isEventEnded = false;
    bool _started = false;
    InventoryHelper::TrackerHandle _tracker;
    engine::Event<float>::Handle _divide;
    engine::Event<float>::Handle _multiplyRequested;
};

}  // namespace quorlin
