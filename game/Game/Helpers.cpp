/*
 * Centres the board on the origin: with three columns, cells in columns 0, 1 and 2 land at -1, 0
 * and 1.
 */
#include "game/Game/Helpers.h"

namespace quorlin {

engine::Vector2 Helpers::CalculateBoardPosFromGridPos(Level::GridPos gridPos, int rowMax, int colMax) {
    return {(static_cast<float>(gridPos.y) - static_cast<float>(colMax - 1) / 2.0f) * BOARD_TILE_SIZE,
            (static_cast<float>(gridPos.x) - static_cast<float>(rowMax - 1) / 2.0f) * BOARD_TILE_SIZE};
}

}  // namespace quorlin
