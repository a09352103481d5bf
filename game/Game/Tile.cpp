/*
 * Dresses one board cell from its position and the level type. Init stores the position, looks up
 * the set of materials for the level type, decides which labels and plate are visible and paints
 * the renderers. Each part is found by its child name when needed, and a part that is missing is
 * left out without stopping the rest.
 */
#include "game/Game/Tile.h"

#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "game/Game/ChildComponent.h"
#include "game/Game/GameplayMaterialHelper.h"

namespace quorlin {
namespace {

void ShowLabel(engine::Text* label, bool visible, const std::string& text,
               const std::shared_ptr<engine::Material>& material) {
    if (!label) return;
    label->GetGameObject()->SetActive(visible);
    label->SetText(text);
    // A label shows its font material as its colour.
    if (material) label->SetColor(material->GetColor());
}

// A missing material keeps the one the renderer already has.
void Paint(engine::Renderer* renderer, const std::shared_ptr<engine::Material>& material) {
    if (renderer && material) renderer->SetSharedMaterial(material);
}

}  // namespace

engine::Text* Tile::RowNameText() const { return ChildComponent<engine::Text>(*this, "RowName"); }
engine::Text* Tile::ColNameText() const { return ChildComponent<engine::Text>(*this, "ColName"); }
engine::Renderer* Tile::PlateRenderer() const { return ChildComponent<engine::Renderer>(*this, "Plate"); }
engine::Renderer* Tile::TileRenderer() const { return ChildComponent<engine::Renderer>(*this, "Tile"); }
engine::Renderer* Tile::GridRenderer() const { return ChildComponent<engine::Renderer>(*this, "Grid"); }

void Tile::Init(const std::string& rowName, const std::string& colName, Level::GridPos pos, LevelType levelType) {
    gridPos = pos;
    const LevelTypeMaterialDataItem& look = GameplayMaterialHelper::Get(levelType);
    // Cell (0, 0) shows both labels, (0, 3) only the column name, (3, 0) only the row name and (2,
    // 3) neither.
    ShowLabel(ColNameText(), pos.x == 0, colName, look.RowColTextMat);
    ShowLabel(RowNameText(), pos.y == 0, rowName, look.RowColTextMat);
    if (engine::Renderer* plate = PlateRenderer()) {
        plate->GetGameObject()->SetActive(pos.y == 0 && !rowName.empty());
        Paint(plate, look.PlateMaterial);
    }
    Paint(GridRenderer(), look.GridMat);
    // Neighbours differ by one in the sum, so the shades alternate: (0, 0) and (1, 1) are dark,
    // (0, 1) gives 1 and is light.
    Paint(TileRenderer(), (pos.x + pos.y) % 2 == 0 ? look.DarkTileMat : look.LightTileMat);
}

}  // namespace quorlin
