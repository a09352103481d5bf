#pragma once
#include "engine/ChildRef.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Image.h"
#include "engine/Transform.h"
#include "game/Modules/UI/Profile/ProfileHelper.h"

namespace quorlin {

// One icon or frame to pick; its id is its place among its siblings. The
// equipped one carries a tick (an icon also its claimed frame); frames are
// shown around the player's current icon.
//   {"type": "AvatarSelectionPanelItem", "elementType": "Icon", "claimedFrame": "Claimed", "tickIcon": "Tick",
//    "icon": "Icon", "frame": "Frame"} next to a NuboButton
class AvatarSelectionPanelItem : public engine::Component {
public:
    void Refresh();
    int Index() const { return _index; }
    bool IsTicked() const;

    void Deserialize(const nlohmann::json& data) override;
    void Serialize(nlohmann::json& out) const override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnClick();

    AvatarElementType elementType = AvatarElementType::Icon;
    engine::ChildRef<engine::Transform> claimedFrame;
    engine::ChildRef<engine::Transform> tickIcon;
    engine::ChildRef<engine::Image> icon;
    engine::ChildRef<engine::Image> frame;
    int _index = 0;
    engine::Event<>::Handle _update;
};

}  // namespace quorlin
