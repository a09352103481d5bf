#pragma once
#include <optional>
#include <string>

#include "game/Modules/Utility/SDKKeys/SDKKeyData.h"
#include "game/Modules/Utility/SDKKeys/SDKSettingsKey.h"

namespace quorlin {

// The one place that reads the vendor SDKs' keys, the ad units, the store id
// and the legal links: the built-in resource "SDKKeyData", Android values.
class SDKKeyManager {
public:
    // The key's Android value (an empty one too), cached for the run; none,
    // with an error log, when the key has no Android value or no item, or the
    // resource cannot be read.
    static std::optional<std::string> GetValueForKey(SDKSettingsKey key);
    // The resource, read on first use and kept once read; none while it is
    // missing or unreadable (the next use tries again).
    static const SDKKeyDataContainer* GetSDKKeyDataContainer();
    // Start-up hook before the first scene: logs every key whose value is
    // declared but empty.
    static void CheckForData();
};

}  // namespace quorlin
