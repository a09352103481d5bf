#pragma once
#include <string_view>

namespace quorlin {

// The looks a picture comes in; each style is its own library.
enum class SpriteStyle { Default = 0, Ribbon = 1, WhiteBackground = 2, Shine = 3 };

constexpr int SpriteStyleCount = 4;

struct SpriteStyles {
    static std::string_view Name(SpriteStyle style);
};

}  // namespace quorlin
