#pragma once
#include "engine/Component.h"
#include "game/Game/LevelType.h"

namespace quorlin {

// A top background of the game interface; its child "BG" is the image that
// takes the level type's picture.
class GameHudBG : public engine::Component {
public:
    void Activate(LevelType levelType);
    void Disable();
};

}  // namespace quorlin
