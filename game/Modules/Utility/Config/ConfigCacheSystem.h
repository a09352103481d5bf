#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/Event.h"
#include "game/Modules/Utility/Config/ConfigKey.h"
#include "game/Modules/Utility/Config/IConfigValidation.h"

namespace quorlin {

// The read caches of the configuration: one map per read type, so one key
// read as int and as bool has two entries. Emptied at every scene unload, so
// a value is stable within one scene.
class ConfigCacheSystem {
public:
    // Start-up hook: subscribes the reset to SceneHandler::OnSceneUnload.
    static void Initialize();
    static void Clear();

    static std::optional<int> GetInt(ConfigKey key);
    static std::optional<float> GetFloat(ConfigKey key);
    static std::optional<bool> GetBool(ConfigKey key);
    static std::optional<std::string> GetString(ConfigKey key);
    static std::shared_ptr<const IConfigValidation> GetJson(ConfigKey key);

    static void SetInt(ConfigKey key, int value);
    static void SetFloat(ConfigKey key, float value);
    static void SetBool(ConfigKey key, bool value);
    static void SetString(ConfigKey key, std::string value);
    static void SetJson(ConfigKey key, std::shared_ptr<const IConfigValidation> value);
};

}  // namespace quorlin
