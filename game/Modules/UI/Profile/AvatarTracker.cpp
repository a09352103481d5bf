/*
 * Keeps an icon image and a frame image in step with the equipped avatar. Awake draws both once
 * and then subscribes to ProfileHelper's update event. An update either redraws at once or starts
 * a change clip, and in the second case the redraw comes from the clip's own event.
 */
#include "game/Modules/UI/Profile/AvatarTracker.h"

#include <nlohmann/json.hpp>

#include "engine/AnimationEvents.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/TemplateFields.h"
#include "game/Modules/Art/SpriteLibrary/SpriteLibraryHelper.h"
#include "game/Modules/UI/Profile/ProfileHelper.h"

namespace quorlin {
namespace {
constexpr const char* kContext = "AvatarTracker";
}

void AvatarTracker::Deserialize(const nlohmann::json& data) {
    using F = engine::TemplateFields;
    icon.SetPath(F::String(data, "icon", "Icon", kContext));
    frame.SetPath(F::String(data, "frame", "Frame", kContext));
    avatarChangeAnimation.SetPath(F::String(data, "avatarChangeAnimation", "", kContext));
    AnimEnabled = F::Bool(data, "AnimEnabled", AnimEnabled, kContext);
}

void AvatarTracker::Serialize(nlohmann::json& out) const {
    out["icon"] = icon.Path();
    out["frame"] = frame.Path();
    out["avatarChangeAnimation"] = avatarChangeAnimation.Path();
    out["AnimEnabled"] = AnimEnabled;
}

void AvatarTracker::Awake() {
    UpdateAvatar();
    _update = ProfileHelper::RegisterToAvatarUpdate(engine::WeakCall(this, &AvatarTracker::OnAvatarUpdate));
    // The clip's event is subscribed to on the animator's object, which may be another object than
    // this one.
    if (engine::Animator* animator = avatarChangeAnimation.Get(*this))
        _changePoint = engine::AnimationEvents::Subscribe(animator->GetGameObject(), "UpdateAvatar",
                                                          [this](const engine::AnimationEvent&) { UpdateAvatar(); });
}

void AvatarTracker::OnDestroy() { ProfileHelper::UnregisterToAvatarUpdate(_update); }

void AvatarTracker::OnAvatarUpdate() {
    engine::Animator* animator = avatarChangeAnimation.Get(*this);
    // Returning here leaves the old picture up until the clip raises "UpdateAvatar"; a clip
    // without that event would never show the new avatar. With no animator, an inactive one or
    // AnimEnabled off, the picture is changed directly instead.
    if (animator && animator->IsActiveAndEnabled() && AnimEnabled) {
        animator->Play("AvatarChange");
        return;
    }
    UpdateAvatar();
}

void AvatarTracker::UpdateAvatar() {
    SpriteLibraryHelper::ShowOn(icon.Get(*this),
                                ProfileHelper::GetSpriteForEquippedProfileElement(AvatarElementType::Icon));
    SpriteLibraryHelper::ShowOn(frame.Get(*this),
                                ProfileHelper::GetSpriteForEquippedProfileElement(AvatarElementType::Frame));
}

}  // namespace quorlin
