#pragma once
#include <string_view>

namespace quorlin {

// Declared type of a built-in configuration item. GetConfigType answers
// ConfigTypeUnknown (-1) for a key that no built-in file declares.
enum class ConfigType : int {
    Float = 0,
    Int = 1,
    Bool = 2,
    String = 3,
    Json = 4,
};

inline constexpr ConfigType ConfigTypeUnknown = static_cast<ConfigType>(-1);

constexpr bool IsKnownConfigType(ConfigType type) { return static_cast<int>(type) >= 0 && static_cast<int>(type) <= 4; }

}  // namespace quorlin
