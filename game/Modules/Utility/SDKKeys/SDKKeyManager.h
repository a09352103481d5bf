#pragma once
#include <optional>
#include <string>

#include "game/Modules/Utility/SDKKeys/SDKSettingsKey.h"

namespace quorlin {

// The vendor SDKs' keys and identifiers.
class SDKKeyManager {
public:
    // The key's value, or none when the key has no value for this platform.
    static std::optional<std::string> GetValueForKey(SDKSettingsKey key);
};

}  // namespace quorlin
