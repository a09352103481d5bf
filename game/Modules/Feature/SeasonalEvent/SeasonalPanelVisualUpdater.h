#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"

namespace quorlin {

enum class VisualTypes { Default = 0, Snowy = 1, Lovely = 2 };

// The level's move display themed for the seasonal event: snow for the
// time-limited form, hearts for the combo form, nothing when none runs.
//   {"type": "SeasonalPanelVisualUpdater", "slider": "ComboSlider",
//    "VisualContainers": [{"VisualType": "Snowy", "Visuals": ["Snow"]}, ...]}
// (child paths)
class SeasonalPanelVisualUpdater : public engine::Component {
public:
    struct LevelMoveHudVisualContainer {
        std::vector<std::string> Visuals;
        VisualTypes VisualType = VisualTypes::Default;
    };
    static VisualTypes MappingFor(int seasonalEventType);

    void Deserialize(const nlohmann::json& data) override;

protected:
    void Start() override;

private:
    void SetActive(const std::string& path, bool active);

    std::vector<LevelMoveHudVisualContainer> VisualContainers;
    std::string slider;
};

}  // namespace quorlin
