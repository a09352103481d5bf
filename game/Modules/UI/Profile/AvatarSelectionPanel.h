#pragma once
#include "engine/ChildRef.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace quorlin {

class NuboButton;

// The icon and frame pickers of the profile, one shown at a time by their two tabs.
//   {"type": "AvatarSelectionPanel", "iconsButton": "Tabs/Icons", "framesButton": "Tabs/Frames",
//    "iconsPanel": "Icons", "framesPanel": "Frames", "iconsButtonEnabledBackground": "Tabs/Icons/On",
//    "framesButtonEnabledBackground": "Tabs/Frames/On"}
class AvatarSelectionPanel : public engine::Component {
public:
    void ShowIcons(bool icons);

    void Deserialize(const nlohmann::json& data) override;
    void Serialize(nlohmann::json& out) const override;

protected:
    void Awake() override;

private:
    engine::ChildRef<NuboButton> iconsButton;
    engine::ChildRef<NuboButton> framesButton;
    engine::ChildRef<engine::Transform> iconsPanel;
    engine::ChildRef<engine::Transform> framesPanel;
    engine::ChildRef<engine::Transform> iconsButtonEnabledBackground;
    engine::ChildRef<engine::Transform> framesButtonEnabledBackground;
};

}  // namespace quorlin
