#pragma once
#include "engine/AnimationClip.h"
#include "engine/Animator.h"
#include "engine/ChildRef.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Image.h"

namespace quorlin {

// The player's avatar wherever it stands (the profile, the menu's profile
// button): it follows every change of icon or frame. With a change animation
// the picture changes at the clip's "UpdateAvatar" event.
//   {"type": "AvatarTracker", "icon": "Icon", "frame": "Frame", "avatarChangeAnimation": "", "AnimEnabled": true}
class AvatarTracker : public engine::Component {
public:
    bool AnimEnabled = true;
    void UpdateAvatar();

    void Deserialize(const nlohmann::json& data) override;
    void Serialize(nlohmann::json& out) const override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnAvatarUpdate();

    engine::ChildRef<engine::Image> icon;
    engine::ChildRef<engine::Image> frame;
    engine::ChildRef<engine::Animator> avatarChangeAnimation;
    engine::Event<>::Handle _update;
    engine::Event<const engine::AnimationEvent&>::Handle _changePoint;
};

}  // namespace quorlin
