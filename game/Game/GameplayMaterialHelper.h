#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Material.h"
#include "game/Game/LevelType.h"

namespace quorlin {

// The look of one level type: the board's materials, the seat glow colours
// and the interface's top background.
struct LevelTypeMaterialDataItem {
    LevelType Type = LevelType::Normal;
    std::shared_ptr<engine::Material> TrainMat;
    std::shared_ptr<engine::Material> DarkTileMat;
    std::shared_ptr<engine::Material> LightTileMat;
    std::shared_ptr<engine::Material> PlateMaterial;
    std::shared_ptr<engine::Material> RowColTextMat;
    std::string HudTopBackground;  // sprite name
    std::shared_ptr<engine::Material> LevelTextMat;
    std::shared_ptr<engine::Material> SeatMat;
    std::shared_ptr<engine::Material> SelectedSeatMat;
    std::shared_ptr<engine::Material> GridMat;
    std::vector<engine::Color> GlowColors;
};

// Reads the built-in "Gameplay/LevelTypeMaterialData" once:
//   {"data": [{"Type": 0, "DarkTileMat": {"name": ..., "color": "#RRGGBB"} or "MaterialName", ...,
//              "HudTopBackground": "sprite", "GlowColors": ["#RRGGBB", ...]}, ...]}
class GameplayMaterialHelper {
public:
    // The first item of that type. A type without an item is an error of the
    // built-in content: it is logged and answered with plain white materials.
    static const LevelTypeMaterialDataItem& Get(LevelType type);
};

}  // namespace quorlin
