#pragma once
#include <array>
#include <string>

#include "game/Modules/Utility/Config/ConfigType.h"

namespace quorlin {

struct EventConfigData {
    std::string Name;
    quorlin::ConfigType ConfigType = quorlin::ConfigType::Bool;
    std::string Value;
};

// Authoring aid: the four entries a new framework feature adds to the
// configuration resource (off, open from level 1, no start limit, no end).
class FeatureCreateHelper {
public:
    static std::array<EventConfigData, 4> GetDefaultConfigAdditions(const std::string& eventName);
};

}  // namespace quorlin
