#pragma once
#include "engine/Vector2.h"
#include "game/Game/Level.h"

namespace quorlin {

// Board geometry shared by the board build, the walk and the boosters.
class Helpers {
public:
    // A cell is one board unit wide and high.
    static constexpr float BOARD_TILE_SIZE = 1.0f;
    // A passenger stands this far from its cell's centre towards the front (second axis, downwards).
    static constexpr float PERSON_STANDING_OFFSET = 0.25f;

    // The cell's place on the board, whose centre is the board object's origin:
    // the column runs along the first axis and the row along the second.
    static engine::Vector2 CalculateBoardPosFromGridPos(Level::GridPos gridPos, int rowMax, int colMax);
};

}  // namespace quorlin
