#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "game/Modules/Utility/Config/ConfigType.h"

namespace quorlin {

// Text to value conversions of configuration values. Numbers are in the
// invariant format (decimal point "."); a bool is true only for exactly "true".
class ConfigParseHelper {
public:
    static std::optional<int> TryParseInt(std::string_view text);
    static std::optional<float> TryParseFloat(std::string_view text);
    static bool ParseBool(std::string_view text);
    // "true" or "false" exactly.
    static bool IsBoolText(std::string_view text);
    // The neutral text of a type: "0.0", "0", "false", "", "{}"; "" otherwise.
    static std::string GetDefaultValueForKey(ConfigType type);
};

}  // namespace quorlin
