#pragma once
#include <string>
#include <vector>

#include "engine/Color.h"
#include "game/Modules/UI/Tooltip/CustomTooltipBase.h"

namespace quorlin {

// The win-streak panel's explanation: one numbered image per stage, the
// stage the progress stands at in its own colour.
//   {"type": "WinStreakPreBoosterScreenTooltip", "stageNumberImages": ["Stages/1/Number", ...],
//    "baseColor": "#FFFFFF", "currentStageColor": "#FFC83D"}
class WinStreakPreBoosterScreenTooltip : public CustomTooltipBase {
public:
    void Init() override;

    void Deserialize(const nlohmann::json& data) override;
    void Serialize(nlohmann::json& out) const override;

private:
    std::vector<std::string> _stageNumberImages;
    engine::Color _baseColor{1, 1, 1, 1};
    engine::Color _currentStageColor{1, 0.78f, 0.24f, 1};
};

}  // namespace quorlin
