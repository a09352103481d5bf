#pragma once
#include "engine/Component.h"

namespace quorlin {

// The league's title on the tournament screens: one child per league
// ("Bronze" .. "Legend") of which only the current shows, and "InfoButton"
// hidden on the result screen. {"type": "ResultScreen" | "Leadorboard" | "Complete"}
class LeagueNamePanel : public engine::Component {
public:
    enum class NamePanelType { ResultScreen = 0, Leadorboard = 1, Complete = 2 };
    NamePanelType panelType = NamePanelType::Leadorboard;

    void StartParticles();
    void StopParticles();
    void Deserialize(const nlohmann::json& data) override;

protected:
    void OnEnable() override;
};

// The tier or league title: one child per normalized league index ("0" .. "7").
class TrophyAnimation : public engine::Component {
protected:
    void OnEnable() override;
};

}  // namespace quorlin
