#pragma once
#include <string>

#include "engine/Component.h"
#include "game/Game/Level.h"
#include "game/Game/LevelType.h"

namespace engine {
class Renderer;
class Text;
}  // namespace engine

namespace quorlin {

// One cell of the board. Template children: "RowName" and "ColName" (labels),
// "Plate" (the row label's plate), "Tile" (the cell) and "Grid" (its lines),
// and a collider on the "Tile" layer that taps hit.
class Tile : public engine::Component {
public:
    Level::GridPos gridPos;

    // Labels only along the front row (column names) and the first column
    // (row names, on a plate when there is one), a checkerboard of the level
    // type's dark and light tile materials.
    void Init(const std::string& rowName, const std::string& colName, Level::GridPos pos, LevelType levelType);

    engine::Text* RowNameText() const;
    engine::Text* ColNameText() const;
    engine::Renderer* PlateRenderer() const;
    engine::Renderer* TileRenderer() const;
    engine::Renderer* GridRenderer() const;
};

}  // namespace quorlin
