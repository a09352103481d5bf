/*
 * Answers configuration reads by asking the cache, then a chain of providers, then converting the
 * text and storing the result. The built-in files are loaded on first use and serve two purposes:
 * they declare the type of a key, and after the start-up check they become a provider. That check
 * must finish before tunables are read, because a read with no provider yet gets a neutral value
 * and caches it. ProcessesConditions uses none of this state.
 */
#include "game/Modules/Utility/Config/ConfigSystem.h"

#include <deque>
#include <map>

#include <fmt/format.h>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Statics.h"
#include "game/Modules/Utility/Config/ConfigContainer.h"
#include "game/Modules/Utility/Config/ConfigContainerType.h"
#include "game/Modules/Utility/Config/ConfigDataValidator.h"
#include "game/Modules/Utility/Config/ConfigParseHelper.h"
#include "game/Modules/Utility/Initializer/Initializer.h"

namespace quorlin {
namespace {

struct State {
    std::map<ConfigContainerType, ConfigContainer> containers;
    std::deque<ConfigValueProvider> providers;  // front is asked first
};

State& S() { return engine::StaticState<State>::Get(); }

std::map<ConfigContainerType, ConfigContainer>& Containers() {
    auto& containers = S().containers;
    // The local container is stored even when empty, so the map is filled after the first call and
    // the files are loaded once.
    if (!containers.empty()) return containers;
    // "Configs" must exist; without it the start-up check reports it and every
    // read falls back to neutral values.
    if (auto text = engine::Resources::LoadText("Configs")) {
        if (auto container = ConfigContainer::Parse(*text, "Configs"))
            containers.emplace(ConfigContainerType::Framework, std::move(*container));
    }
    ConfigContainer local;
    if (auto text = engine::Resources::LoadText("LocalConfigs")) {
        if (auto container = ConfigContainer::Parse(*text, "LocalConfigs")) local = std::move(*container);
    }
    containers.emplace(ConfigContainerType::Local, std::move(local));
    return containers;
}

// The map is ordered by ConfigContainerType, so a key in both files resolves to the item from
// "Configs", and the first duplicate within a file wins. The pointer leads into the static state
// and stays valid because the containers do not change once loaded.
const LocalConfigItem* FindBuiltIn(ConfigKey key) {
    const std::string_view name = ConfigKeyName(key);
    for (const auto& [type, container] : Containers())
        for (const auto& item : container.Configs)
            if (item.key == name) return &item;
    return nullptr;
}

std::optional<std::string> GetLocalConfigDataValue(ConfigKey key) {
    if (const LocalConfigItem* item = FindBuiltIn(key)) return item->value;
    return std::nullopt;
}

class ConfigInitializable final : public IInitializable {
public:
    void Initialize(std::function<void(InitializableType)> callback) override {
        auto& containers = Containers();
        for (ConfigContainerType type : {ConfigContainerType::Framework, ConfigContainerType::Local}) {
            auto it = containers.find(type);
            if (it == containers.end()) {
                // A missing "Configs" is logged but does not stop the start-up; the local file is
                // still checked.
                engine::Log::Error("Config data is null");
                continue;
            }
            for (const auto& item : it->second.Configs) {
                std::string error;
                // Without a given type the validator uses the type of the key's first built-in
                // item, also for a later duplicate.
                if (ConfigDataValidator::TryValidate(item.key, item.value, error, std::nullopt, true)) continue;
                // A broken built-in value is an authoring fault: the loading
                // screen stays rather than the game running on wrong values.
                engine::Log::Error(error);
                engine::Log::Error("Failed to validate config data for key: " + item.key);
                return;
            }
        }
        // Comes before the callback, so whatever waits for it finds the built-in values. The
        // provider goes to the front, so one that must be asked earlier has to be added after
        // this.
        ConfigSystem::AddConfigValueProvider(&GetLocalConfigDataValue);
        callback(InitializableType::Config);
    }
};

}  // namespace

std::optional<std::string> ConfigSystem::GetConfigDataValue(ConfigKey key) {
    // A provider added during the walk waits for the next read.
    const auto providers = S().providers;
    for (const auto& provider : providers) {
        // Calling an empty std::function would throw.
        if (!provider) continue;
        // An empty string is an answer too and ends the walk; only nullopt moves on.
        if (auto value = provider(key)) return value;
    }
    return std::nullopt;
}

std::string ConfigSystem::ReadTextOrNeutral(ConfigKey key, ConfigType type) {
    if (auto value = GetConfigDataValue(key)) return *value;
    engine::Log::Error(fmt::format("Config key {0} not found in config", ConfigKeyName(key)));
    return ConfigParseHelper::GetDefaultValueForKey(type);
}

void ConfigSystem::LogConversionError(ConfigKey key, const std::string& what) {
    engine::Log::Error(fmt::format("Config key {0} has a value that does not read as its type ({1}); using the default",
                                   ConfigKeyName(key), what));
}

// The result is cached even when it is the fallback, so this getter logs a failing key once until
// the cache is emptied. With the text "12.5", TryParseInt gives nothing, the error is logged, and
// 0 is stored and returned; the next read hits the cache.
int ConfigSystem::GetInt(ConfigKey key) {
    if (auto cached = ConfigCacheSystem::GetInt(key)) return *cached;
    auto value = ConfigParseHelper::TryParseInt(ReadTextOrNeutral(key, ConfigType::Int));
    if (!value) LogConversionError(key, "not an integer");
    ConfigCacheSystem::SetInt(key, value.value_or(0));
    return value.value_or(0);
}

float ConfigSystem::GetFloat(ConfigKey key) {
    if (auto cached = ConfigCacheSystem::GetFloat(key)) return *cached;
    auto value = ConfigParseHelper::TryParseFloat(ReadTextOrNeutral(key, ConfigType::Float));
    if (!value) LogConversionError(key, "not a number");
    ConfigCacheSystem::SetFloat(key, value.value_or(0.0f));
    return value.value_or(0.0f);
}

bool ConfigSystem::GetBool(ConfigKey key) {
    if (auto cached = ConfigCacheSystem::GetBool(key)) return *cached;
    // Has no failure branch: "1" or "True" simply reads as false.
    const bool value = ConfigParseHelper::ParseBool(ReadTextOrNeutral(key, ConfigType::Bool));
    ConfigCacheSystem::SetBool(key, value);
    return value;
}

std::string ConfigSystem::GetString(ConfigKey key) {
    if (auto cached = ConfigCacheSystem::GetString(key)) return *cached;
    std::string value = ReadTextOrNeutral(key, ConfigType::String);
    ConfigCacheSystem::SetString(key, value);
    return value;
}

void ConfigSystem::AddConfigValueProvider(ConfigValueProvider provider) {
    S().providers.push_front(std::move(provider));
}

ProcessResult ConfigSystem::ProcessesConditions(const ConditionList* conditions, LogicalOperator logicalOperator) {
    static const ConditionList kNone;
    if (!conditions) {
        engine::Log::Error("Conditions are null");
        // A null list counts as empty: And gives Success, Or gives Reject.
        conditions = &kNone;
    }
    auto evaluate = [](const std::shared_ptr<const BaseCondition>& condition) {
        return condition ? condition->Process() : ProcessResult::Reject;
    };
    // For the list Success, null, Success, And stops at the null and rejects, while Or already
    // passes at the first entry.
    switch (logicalOperator) {
        case LogicalOperator::And:
            for (const auto& condition : *conditions)
                if (evaluate(condition) == ProcessResult::Reject) return ProcessResult::Reject;
            return ProcessResult::Success;
        case LogicalOperator::Or:
            for (const auto& condition : *conditions)
                if (evaluate(condition) == ProcessResult::Success) return ProcessResult::Success;
            return ProcessResult::Reject;
    }
    return ProcessResult::Reject;
}

ConfigType ConfigSystem::GetConfigType(ConfigKey key) {
    if (const LocalConfigItem* item = FindBuiltIn(key)) return item->type;
    return ConfigTypeUnknown;
}

void ConfigSystem::AddToInitializer() {
    Initializer::AddToInitializables(InitializableItem(InitializableType::Config, InitializableType::None,
                                                       std::make_shared<ConfigInitializable>(),
                                                       InitializationMode::HoldLoadingScreen));
}

void ConfigSystem::DebugConfigValues() {
    // Needs the keys to be numbered from 0 to ConfigKeyCount - 1 without gaps. It walks the chain
    // directly, so the cache stays untouched, and a key without an answer prints as an empty text.
    for (int i = 0; i < ConfigKeyCount; ++i) {
        const auto key = static_cast<ConfigKey>(i);
        engine::Log::Info(fmt::format("{0}: {1}", ConfigKeyName(key), GetConfigDataValue(key).value_or("")));
    }
}

}  // namespace quorlin
