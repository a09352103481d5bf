#pragma once
#include "engine/Component.h"
#include "game/Modules/Feature/FortuneWheel/FortuneWheelData.h"

namespace quorlin {

// One segment on the wheel: the reward's image ("Image") and its text
// ("Text": coins as the number, swaps, teleports and wheel tickets as "x{0}").
class FortuneWheelItem : public engine::Component {
public:
    void Init(const FortuneWheelItemData& itemData);
    const FortuneWheelItemData& Data() const { return data; }

private:
    FortuneWheelItemData data;
};

}  // namespace quorlin
