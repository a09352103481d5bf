/*
 * Dresses an avatar: ProfileHelper turns each index into a sprite, which is then shown on the
 * child image named "Icon" or "Frame", so the template's parts have to carry exactly those names.
 */
#include "game/League/UI/AvatarSetter.h"

#include "engine/Image.h"
#include "game/League/UI/TournamentUiParts.h"
#include "game/Modules/Art/SpriteLibrary/SpriteLibraryHelper.h"
#include "game/Modules/UI/Profile/ProfileHelper.h"

namespace quorlin {

void AvatarSetter::Set(int iconIndex, int frameIndex) {
    SpriteLibraryHelper::ShowOn(tournament_ui::Find<engine::Image>(*this, "Icon"),
                                ProfileHelper::GetProfileElementSpriteForIndex(AvatarElementType::Icon, iconIndex));
    SpriteLibraryHelper::ShowOn(tournament_ui::Find<engine::Image>(*this, "Frame"),
                                ProfileHelper::GetProfileElementSpriteForIndex(AvatarElementType::Frame, frameIndex));
}

}  // namespace quorlin
