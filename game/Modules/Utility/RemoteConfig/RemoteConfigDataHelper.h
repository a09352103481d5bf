#pragma once
#include <optional>
#include <string>

#include "game/Modules/Utility/Config/ConfigKey.h"

namespace quorlin {

// The remote provider of the configuration chain: answers a key from the
// containers of "config_2", the first container whose conditions pass and
// that holds the key winning. The document is read once per run, after the
// start-up item RemoteConfig has completed.
class RemoteConfigDataHelper {
public:
    static constexpr const char* RemoteConfigKey = "config_2";

    static std::optional<std::string> GetRemoteConfigValue(ConfigKey key);
    // DataVersion of "config_2"; -1 without one.
    static int GetRemoteConfigDataVersion();
};

}  // namespace quorlin
