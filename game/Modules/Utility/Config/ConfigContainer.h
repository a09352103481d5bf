#pragma once
#include <optional>
#include <string>
#include <vector>

#include "game/Modules/Utility/Config/ConfigType.h"

namespace quorlin {

// One item of a built-in configuration file: {"key", "type", "value"}.
struct LocalConfigItem {
    std::string key;
    ConfigType type = ConfigType::String;
    std::string value;
};

// A built-in configuration file: {"Configs": [items in file order]}.
struct ConfigContainer {
    std::vector<LocalConfigItem> Configs;

    // Nothing when the text is not such a file (the reason is logged).
    static std::optional<ConfigContainer> Parse(const std::string& text, const std::string& resourceName);
};

}  // namespace quorlin
