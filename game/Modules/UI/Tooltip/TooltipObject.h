#pragma once
#include <any>
#include <vector>

#include "engine/ChildRef.h"
#include "engine/Component.h"
#include "engine/RectTransform.h"
#include "game/Modules/UI/Tooltip/TooltipType.h"

namespace quorlin {

// One content panel of the shared tooltip bubble.
//   {"type": "RewardTooltip", "tooltipType": 0, "container": "Panel"}
// ("container" is a child path; "." or none is the panel's own object).
class TooltipObject : public engine::Component {
public:
    TooltipType Type = TooltipType::Reward;

    engine::RectTransform* Container() const;
    // Fills the panel from the request's data and shows it.
    virtual void Prepare(const std::vector<std::any>& data) = 0;

    void Deserialize(const nlohmann::json& data) override;
    void Serialize(nlohmann::json& out) const override;

protected:
    void ShowContainer();

private:
    engine::ChildRef<engine::RectTransform> _container;
};

}  // namespace quorlin
