/*
 * Reads and writes the offset of a separately drawn part; without "sortingOffset" it is 0, level
 * with its screen.
 */
#include "game/Modules/UI/ScreenSortingFixer.h"

#include <nlohmann/json.hpp>

#include "engine/TemplateFields.h"

namespace quorlin {

void ScreenSortingFixer::Deserialize(const nlohmann::json& data) {
    SortingOffset = engine::TemplateFields::Int(data, "sortingOffset", 0, "ScreenSortingFixer");
}

void ScreenSortingFixer::Serialize(nlohmann::json& out) const { out["sortingOffset"] = SortingOffset; }

}  // namespace quorlin
