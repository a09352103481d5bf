#pragma once
#include "game/Modules/UI/Tooltip/HorizontalViewType.h"
#include "game/Modules/UI/Tooltip/TooltipObject.h"
#include "game/Modules/UI/Tooltip/VerticalViewType.h"

namespace engine {
class Transform;
}

namespace quorlin {

// What a timed booster is: the panel's own text, nothing to fill.
//   {"type": "TimeLimitedBoosterTooltip", "tooltipType": 2, "container": "."}
class TimeLimitedBoosterTooltip : public TooltipObject {
public:
    void Prepare(const std::vector<std::any>& data) override;

    // Keeps whatever drawing order the bubble has.
    static void ShowTooltip(engine::Transform* caller, engine::Transform* parent, engine::Vector3 position,
                            engine::Vector3 centre, float verticalOffset, HorizontalViewType horizontal,
                            VerticalViewType vertical);
};

}  // namespace quorlin
