/*
 * Finds the sprite for a picture type or an inventory item type in a given style. Item types are
 * first mapped to picture types; then both kinds of request go through a cache of parsed
 * libraries, filled on first use, and a search in the style's library. Sprites are handed out as
 * copies, whereas GetSpriteLibrary returns a pointer into the cache. ShowOn accepts the optional
 * result directly, so callers need no check of their own.
 */
#include "game/Modules/Art/SpriteLibrary/SpriteLibraryHelper.h"

#include <fmt/format.h>

#include <map>
#include <string>

#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Statics.h"

namespace quorlin {
namespace {
// GetSpriteLibrary hands out pointers to the mapped values. A std::map does not move its elements
// when others are added, so they stay valid; a container that relocates its elements would break
// them.
struct State {
    // Only libraries that loaded are kept.
    std::map<SpriteStyle, SpriteLibrary> _spriteLibraries;
};
State& S() { return engine::StaticState<State>::Get(); }

// The result is part of the resource path. A style without a name falls back to its number, so 7
// would ask for "SpriteLibrary/7".
std::string StyleName(SpriteStyle style) {
    const std::string_view name = SpriteStyles::Name(style);
    return name.empty() ? std::to_string(static_cast<int>(style)) : std::string(name);
}
}  // namespace

const SpriteLibrary* SpriteLibraryHelper::GetSpriteLibrary(SpriteStyle style) {
    State& s = S();
    if (const auto it = s._spriteLibraries.find(style); it != s._spriteLibraries.end()) return &it->second;
    const std::string name = StyleName(style);
    const auto text = engine::Resources::LoadText(fmt::format("SpriteLibrary/{0}", name));
    std::optional<SpriteLibrary> library = text ? SpriteLibrary::Parse(*text, name) : std::nullopt;
    // Reached both for a missing resource and for text that Parse rejected, which has logged its
    // own error by then. Nothing is stored, so a later request tries the load again.
    if (!library) {
        engine::Log::Error(fmt::format("SpriteLibrary {0} not found", name));
        return nullptr;
    }
    // The lookup above found no entry, so emplace inserts one, and the returned address is that of
    // the stored library and not of the local one.
    return &s._spriteLibraries.emplace(style, std::move(*library)).first->second;
}

std::optional<engine::Sprite> SpriteLibraryHelper::GetSprite(SpriteType type, SpriteStyle style) {
    const SpriteLibrary* library = GetSpriteLibrary(style);
    const SpriteData* entry = library ? library->Find(type) : nullptr;
    // Covers a missing library as well as a missing entry. In the first case GetSpriteLibrary has
    // already logged, so two messages appear.
    if (!entry) {
        const std::string_view typeName = SpriteTypes::Name(type);
        engine::Log::Error(fmt::format("Sprite {0} not found in {1} SpriteLibrary",
                                       typeName.empty() ? std::to_string(static_cast<int>(type)) : typeName,
                                       StyleName(style)));
        return std::nullopt;
    }
    return entry->Sprite;
}

std::optional<engine::Sprite> SpriteLibraryHelper::GetSprite(InventoryItemType type, SpriteStyle style) {
    const auto spriteType = GetSpriteType(type);
    // An item type without a picture type stops here, before a library is loaded for it.
    // GetSpriteType has logged that case.
    const SpriteLibrary* library = spriteType ? GetSpriteLibrary(style) : nullptr;
    const SpriteData* entry = library ? library->Find(*spriteType) : nullptr;
    if (!entry) return std::nullopt;
    return entry->Sprite;
}

std::optional<SpriteType> SpriteLibraryHelper::GetSpriteType(InventoryItemType type) {
    const int v = static_cast<int>(type);
    switch (type) {
        case InventoryItemType::Currency1:
        case InventoryItemType::Booster1:
        case InventoryItemType::Booster1Timed:
        case InventoryItemType::Booster2:
        case InventoryItemType::Booster2Timed:
        case InventoryItemType::Booster3:
        case InventoryItemType::Booster3Timed:
        case InventoryItemType::NoAds:
        case InventoryItemType::X2Multiplier:
        case InventoryItemType::Life:
        // The types listed above are cast by number, which relies on InventoryItemType and
        // SpriteType giving them equal values. Renumbering either enum would quietly pick wrong
        // pictures.
        case InventoryItemType::UnlimitedLifeTimed: return static_cast<SpriteType>(v);
        // From here on the pictures are named explicitly, so these cases do not depend on the two
        // enums having matching numbers.
        case InventoryItemType::SkipAdTicket: return SpriteType::SkipAdTicketPack;
        // Timed pre-boosters share the pictures of their plain forms.
        case InventoryItemType::PreBooster1:
        case InventoryItemType::PreBooster1Timed: return SpriteType::PreBooster1;
        case InventoryItemType::PreBooster2:
        case InventoryItemType::PreBooster2Timed: return SpriteType::PreBooster2;
        case InventoryItemType::PreBooster3:
        case InventoryItemType::PreBooster3Timed: return SpriteType::PreBooster3;
        case InventoryItemType::WheelSpinTicket: return SpriteType::WheelSpinTicket;
        case InventoryItemType::Booster4: return SpriteType::Booster4;
        case InventoryItemType::Booster4Timed: return SpriteType::Booster4Timed;
    }
    // Reached by a number outside the listed cases, for example one cast from stored data. Leaving
    // out a default label lets the compiler warn when a new item type is not handled.
    engine::Log::Error(fmt::format("SpriteLibraryHelper.GetSpriteType: no picture type for the item type {0}", v));
    return std::nullopt;
}

void SpriteLibraryHelper::ShowOn(engine::Image* image, const std::optional<engine::Sprite>& sprite) {
    if (!image) return;
    // Set before the image is switched on, so the old picture does not show. Without a sprite the
    // image keeps its old one but is disabled, and a later call with a sprite enables it again.
    if (sprite) image->SetSprite(*sprite);
    image->SetEnabled(sprite.has_value());
}

}  // namespace quorlin
