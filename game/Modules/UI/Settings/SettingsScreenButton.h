#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"

namespace quorlin {

enum class SettingsScreenButtonType { Sound = 0, Haptic = 1 };

// One switch of the settings popup, beside a NuboButton: a press flips it and
// shows the objects of its new state. Sound switches sound effects and music
// together; Haptic the vibrations.
class SettingsScreenButton : public engine::Component {
public:
    SettingsScreenButtonType buttonType = SettingsScreenButtonType::Sound;
    // Child paths below this object, shown in the on and in the off state.
    std::vector<std::string> enabledStates;
    std::vector<std::string> disabledStates;

    bool GetState() const;
    void SetState(bool on);
    void RefreshState();
    void OnClick();

    // {"buttonType": "Sound", "enabledStates": ["On"], "disabledStates": ["Off"]}
    void Deserialize(const nlohmann::json& data) override;
    void Serialize(nlohmann::json& out) const override;

protected:
    void Start() override;

private:
    void ShowStates(bool on);
};

}  // namespace quorlin
