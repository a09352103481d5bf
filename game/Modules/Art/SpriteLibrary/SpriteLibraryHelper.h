#pragma once
#include <optional>

#include "engine/Sprite.h"
#include "game/Modules/Art/SpriteLibrary/SpriteLibrary.h"
#include "game/Modules/Art/SpriteLibrary/SpriteStyle.h"
#include "game/Modules/Art/SpriteLibrary/SpriteType.h"
#include "game/Modules/Utility/Inventory/InventoryItemType.h"

namespace engine {
class Image;
}

namespace quorlin {

// Every picture of a reward, booster, trophy, chest or currency pack that a
// screen shows comes from here, by picture type (or inventory item type) and
// style. Each style's library is the built-in resource "SpriteLibrary/<style>",
// loaded on first use and kept for the run; a missing one is asked for again
// at the next request.
class SpriteLibraryHelper {
public:
    // The first entry of that type in the style's library; none, logged, when
    // there is no such entry or no library.
    static std::optional<engine::Sprite> GetSprite(SpriteType type, SpriteStyle style);
    // By the item's picture type; none when the library has no such entry
    // (not logged) or there is no library.
    static std::optional<engine::Sprite> GetSprite(InventoryItemType type, SpriteStyle style);
    // The picture type of an item type; none, logged, for a number that is no
    // item type.
    static std::optional<SpriteType> GetSpriteType(InventoryItemType type);
    // Null, logged, when the library resource is missing or unreadable.
    static const SpriteLibrary* GetSpriteLibrary(SpriteStyle style);

    // Puts a picture on an image. Without a picture the image shows nothing
    // (it is switched off) rather than a blank rectangle.
    static void ShowOn(engine::Image* image, const std::optional<engine::Sprite>& sprite);
};

}  // namespace quorlin
