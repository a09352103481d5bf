#pragma once
#include "engine/Component.h"
#include "game/Modules/UI/Settings/SettingsScreenParameters.h"

namespace quorlin {

// Beside a NuboButton of the menu or the level's interface: a press opens the
// settings popup for that place.
class SettingsButton : public engine::Component {
public:
    SettingsScreenOpenSource Source = SettingsScreenOpenSource::Menu;

    void OnClick();

    // {"Source": "Menu"} or {"Source": "Gameplay"} (or 0, 1)
    void Deserialize(const nlohmann::json& data) override;
    void Serialize(nlohmann::json& out) const override;

protected:
    void Start() override;
};

}  // namespace quorlin
