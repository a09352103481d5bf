/*
 * Paints an icon image and a frame image on request, either with the player's equipped elements or
 * with two given ids. It does not listen for avatar updates, so a picture of the player stays as
 * it was until SetUserVisuals is called again.
 */
#include "game/Modules/UI/Profile/AvatarVisualUpdater.h"

#include <nlohmann/json.hpp>

#include "engine/Image.h"
#include "engine/TemplateFields.h"
#include "game/Modules/Art/SpriteLibrary/SpriteLibraryHelper.h"
#include "game/Modules/UI/Profile/ProfileHelper.h"

namespace quorlin {

void AvatarVisualUpdater::Deserialize(const nlohmann::json& data) {
    icon.SetPath(engine::TemplateFields::String(data, "icon", "Icon", "AvatarVisualUpdater"));
    frame.SetPath(engine::TemplateFields::String(data, "frame", "Frame", "AvatarVisualUpdater"));
}

void AvatarVisualUpdater::Serialize(nlohmann::json& out) const {
    out["icon"] = icon.Path();
    out["frame"] = frame.Path();
}

void AvatarVisualUpdater::SetUserVisuals() {
    SpriteLibraryHelper::ShowOn(Icon(), ProfileHelper::GetSpriteForEquippedProfileElement(AvatarElementType::Icon));
    SpriteLibraryHelper::ShowOn(Frame(), ProfileHelper::GetSpriteForEquippedProfileElement(AvatarElementType::Frame));
}

// Both ids are catalogue indexes and are not checked here. ProfileHelper replaces one out of
// range: with 10 icons, iconId 12 paints icon 0.
void AvatarVisualUpdater::SetBotVisuals(int iconId, int frameId) {
    SpriteLibraryHelper::ShowOn(Icon(),
                                ProfileHelper::GetProfileElementSpriteForIndex(AvatarElementType::Icon, iconId));
    SpriteLibraryHelper::ShowOn(Frame(),
                                ProfileHelper::GetProfileElementSpriteForIndex(AvatarElementType::Frame, frameId));
}

}  // namespace quorlin
