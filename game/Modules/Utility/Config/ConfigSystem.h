#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "game/Modules/Utility/Config/Conditions/BaseCondition.h"
#include "game/Modules/Utility/Config/ConfigCacheSystem.h"
#include "game/Modules/Utility/Config/ConfigKey.h"
#include "game/Modules/Utility/Config/ConfigType.h"
#include "game/Modules/Utility/Config/IConfigValidation.h"

namespace quorlin {

// A source of configuration texts; nothing means "no answer, ask the next".
using ConfigValueProvider = std::function<std::optional<std::string>(ConfigKey)>;

// The one place where code reads a tunable. A read walks the provider chain
// from the front (A/B tests, then remote configuration, then the built-in
// files) and caches the converted value until the next scene unload.
//
// A key that no provider answers, or a text that does not convert, is logged
// and read as its type's neutral value (0, 0.0, false, "", an empty record);
// no read ever throws.
class ConfigSystem {
public:
    static int GetInt(ConfigKey key);
    static float GetFloat(ConfigKey key);
    static bool GetBool(ConfigKey key);  // true only for exactly "true"
    static std::string GetString(ConfigKey key);
    // The cached record, shared until the next scene unload: read it only.
    template <class T>
    static std::shared_ptr<const T> GetJson(ConfigKey key);

    // Uncached walk of the chain.
    static std::optional<std::string> GetConfigDataValue(ConfigKey key);
    // The provider added last is asked first.
    static void AddConfigValueProvider(ConfigValueProvider provider);
    // Declared type of the first built-in item of the key; ConfigTypeUnknown
    // when no built-in file has it.
    static ConfigType GetConfigType(ConfigKey key);

    // A condition list combined: And rejects at the first Reject (an empty
    // list passes), Or passes at the first Success (an empty list rejects);
    // later conditions are not evaluated. A null entry rejects; any other
    // operator rejects without evaluating.
    static ProcessResult ProcessesConditions(const ConditionList* conditions, LogicalOperator logicalOperator);
    static ProcessResult ProcessesConditions(const ConditionList& conditions, LogicalOperator logicalOperator) {
        return ProcessesConditions(&conditions, logicalOperator);
    }

    // Start-up hook: registers the start-up item Config, which validates the
    // built-in files and then adds the built-in provider.
    static void AddToInitializer();
    // Debug console option (category "Config System").
    static void DebugConfigValues();

private:
    static std::string ReadTextOrNeutral(ConfigKey key, ConfigType type);
    static void LogConversionError(ConfigKey key, const std::string& what);
};

template <class T>
std::shared_ptr<const T> ConfigSystem::GetJson(ConfigKey key) {
    static_assert(std::is_base_of_v<IConfigValidation, T> && std::is_default_constructible_v<T>,
                  "configuration records derive from IConfigValidation and are default-constructible");
    if (auto cached = std::dynamic_pointer_cast<const T>(ConfigCacheSystem::GetJson(key))) return cached;
    auto record = std::make_shared<T>();
    std::string error;
    if (!record->ReadText(ReadTextOrNeutral(key, ConfigType::Json), error)) {
        LogConversionError(key, error);
        record = std::make_shared<T>();
    }
    ConfigCacheSystem::SetJson(key, record);
    return record;
}

}  // namespace quorlin
