/*
 * Decides whether a configuration text reads as its type. Numbers and bools go through
 * ConfigParseHelper, a string passes as it is, and JSON goes to the registered record class that
 * lists the key. Registration only stores factories; the first JSON check runs them and fills the
 * key map, which later checks share.
 */
#include "game/Modules/Utility/Config/ConfigDataValidator.h"

#include <map>
#include <vector>

#include <fmt/format.h>

#include "engine/Log.h"
#include "engine/Statics.h"
#include "game/Modules/Utility/Config/ConfigParseHelper.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"

namespace quorlin {
namespace {

struct State {
    // Kept after use, because AddValidationClass empties the map and the next JSON check runs the
    // factories again.
    std::vector<ConfigDataValidator::Factory> classes;
    // Filled once, on the first JSON check.
    std::map<ConfigKey, std::shared_ptr<const IConfigValidation>> ReflectedValidators;
};

State& S() { return engine::StaticState<State>::Get(); }

void FillValidators() {
    State& s = S();
    for (const auto& factory : s.classes) {
        std::shared_ptr<const IConfigValidation> record = factory ? factory() : nullptr;
        if (!record) {
            engine::Log::Error(
                "Failed to find TryValidate method for inheritor: a registered record class made no instance");
            continue;
        }
        // One instance serves all its keys. try_emplace leaves an existing entry alone, so if two
        // classes list the same key, the one registered first keeps it.
        for (ConfigKey key : record->ConfigsToValidate()) s.ReflectedValidators.try_emplace(key, record);
    }
}

bool TryValidateJson(const std::string& key, const std::string& value, std::string& error, bool debuggingEnabled) {
    if (S().ReflectedValidators.empty()) FillValidators();
    const auto configKey = ParseConfigKey(key);
    if (!configKey) {
        error = "Failed to parse key: " + key;
        engine::Log::Error(error);
        return false;
    }
    const auto it = S().ReflectedValidators.find(*configKey);
    if (it == S().ReflectedValidators.end()) {
        error = fmt::format("Failed to find validator for key: {0}", key);
        engine::Log::Error(error);
        return false;
    }
    if (it->second->TryValidate(value, debuggingEnabled)) return true;
    error = fmt::format("Failed to validate json for key: {0}", key);
    // A rejected value is logged only on request, and the caller has the reason in error either
    // way; an unknown key or a missing validator is logged regardless.
    if (debuggingEnabled) engine::Log::Error(error);
    return false;
}

}  // namespace

void ConfigDataValidator::AddValidationClass(Factory factory) {
    S().classes.push_back(std::move(factory));
    // A class added after the first check still takes part.
    S().ReflectedValidators.clear();
}

bool ConfigDataValidator::TryValidate(const std::string& key, const std::string& value, std::string& error,
                                      std::optional<ConfigType> type, bool debuggingEnabled) {
    error.clear();
    if (!type) {
        const auto configKey = ParseConfigKey(key);
        if (!configKey) {
            error = key + " is not existing. Skipping";
            engine::Log::Error(error);
            return true;
        }
        // Reads the built-in files, not the provider chain, so this works before any provider is
        // added.
        type = ConfigSystem::GetConfigType(*configKey);
    }
    switch (*type) {
        case ConfigType::Float:
            if (ConfigParseHelper::TryParseFloat(value)) return true;
            error = "Failed to parse float value for key: " + key;
            if (debuggingEnabled) engine::Log::Error(error);
            return false;
        case ConfigType::Int:
            if (ConfigParseHelper::TryParseInt(value)) return true;
            error = "Failed to parse int value for key: " + key;
            if (debuggingEnabled) engine::Log::Error(error);
            return false;
        case ConfigType::Bool:
            // Stricter than ParseBool: "True" fails here, though a read would quietly turn it into
            // false.
            if (ConfigParseHelper::IsBoolText(value)) return true;
            error = "Failed to parse bool value: " + value;
            engine::Log::Error(error);
            return false;
        case ConfigType::String: return true;
        case ConfigType::Json: return TryValidateJson(key, value, error, debuggingEnabled);
    }
    // Reached for a number outside the enum, such as -1 from GetConfigType when a known key is in
    // no built-in file.
    error = fmt::format("Failed to parse config type: {0}", static_cast<int>(*type));
    engine::Log::Error(error);
    return false;
}

}  // namespace quorlin
