#pragma once
#include "engine/ChildRef.h"
#include "engine/Component.h"
#include "engine/Image.h"

namespace quorlin {

// An avatar picture (icon inside its frame) of the player or of a bot.
//   {"type": "AvatarVisualUpdater", "icon": "Icon", "frame": "Frame"}
class AvatarVisualUpdater : public engine::Component {
public:
    void SetUserVisuals();
    void SetBotVisuals(int iconId, int frameId);

    engine::Image* Icon() const { return icon.Get(*this); }
    engine::Image* Frame() const { return frame.Get(*this); }

    void Deserialize(const nlohmann::json& data) override;
    void Serialize(nlohmann::json& out) const override;

private:
    engine::ChildRef<engine::Image> icon;
    engine::ChildRef<engine::Image> frame;
};

}  // namespace quorlin
