#pragma once
#include "engine/Sprite.h"
#include "game/Modules/Art/SpriteLibrary/SpriteType.h"

namespace quorlin {

// One entry of a sprite library: the picture of one picture type.
struct SpriteData {
    quorlin::SpriteType SpriteType = quorlin::SpriteType::Currency1;
    engine::Sprite Sprite;
};

}  // namespace quorlin
