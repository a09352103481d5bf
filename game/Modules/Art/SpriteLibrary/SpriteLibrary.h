#pragma once
#include <optional>
#include <string>
#include <vector>

#include "game/Modules/Art/SpriteLibrary/SpriteData.h"

namespace quorlin {

// The pictures of one style, by picture type. Several entries may share a
// type; look-ups take the first.
//   {"SpriteData": [{"SpriteType": 0, "Sprite": {"name": "Default/Currency1", "shape": "circle",
//                    "color": "#F4B400", "label": "$", "labelColor": "#5A3A00"}}, ...]}
class SpriteLibrary {
public:
    std::vector<quorlin::SpriteData> SpriteData;

    // The first entry of that type; null when there is none.
    const quorlin::SpriteData* Find(SpriteType type) const;

    // Swap, teleport and the other in-level boosters with their timed forms,
    // and the pre-boosters.
    static bool IsBoosterSpriteType(SpriteType type);

    // Reads a library asset. Entries that are not pictures (an unknown type, a
    // malformed sprite) are logged and left out; text that is no library at
    // all gives none.
    static std::optional<SpriteLibrary> Parse(const std::string& text, const std::string& name);
};

}  // namespace quorlin
