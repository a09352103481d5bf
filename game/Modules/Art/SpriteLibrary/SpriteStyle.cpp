/*
 * Gives the name of a picture style by its number as a table index; a number outside 0 to 3 gives
 * an empty view.
 */
#include "game/Modules/Art/SpriteLibrary/SpriteStyle.h"

#include <array>

namespace quorlin {
namespace {
constexpr std::array<std::string_view, SpriteStyleCount> kStyles{"Default", "Ribbon", "WhiteBackground", "Shine"};
}  // namespace

std::string_view SpriteStyles::Name(SpriteStyle style) {
    const auto i = static_cast<size_t>(style);
    return i < kStyles.size() ? kStyles[i] : std::string_view();
}

}  // namespace quorlin
