/*
 * Gives the engine's automation a cell lookup that searches for the board at each request, so a
 * new board needs no new registration; no board or no tile answers nullopt.
 */
#include "game/Game/BoardAutomation.h"

#include "engine/Automation.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "game/Game/LevelBoard.h"
#include "game/Game/Tile.h"

namespace quorlin {

void BoardAutomation::Register() {
    engine::Automation::SetCellLocator([](int row, int col) -> std::optional<engine::Vector3> {
        auto* board = engine::GameObject::FindObjectOfType<LevelBoard>();
        if (!board) return std::nullopt;
        const Tile* tile = board->TileAt({row, col});
        if (!tile) return std::nullopt;
        return tile->GetTransform()->GetPosition();
    });
}

}  // namespace quorlin
