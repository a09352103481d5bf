#pragma once
#include <optional>
#include <string>
#include <vector>

#include "game/Modules/Utility/Config/Conditions/BaseCondition.h"
#include "game/Modules/Utility/Config/ConfigKey.h"
#include "game/Modules/Utility/RemoteConfig/BaseConfigData.h"

namespace quorlin {

// One key/value of a remote container; Key names a ConfigKey.
class ConfigItem {
public:
    ConfigItem() = default;
    ConfigItem(std::string key, std::string value);

    std::string Key;
    std::string Value;
    // The parsed key; none when Key names no ConfigKey (it never matches).
    std::optional<quorlin::ConfigKey> ParsedKey() const { return _configKey; }

private:
    friend class ConfigList;
    std::optional<quorlin::ConfigKey> _configKey;
};

// The "Configs" object of a container: {"Configs": [items]}.
class ConfigList {
public:
    void Add(quorlin::ConfigKey key, const std::string& value);
    const std::vector<ConfigItem>& GetConfigs() const { return Configs; }
    bool Read(const nlohmann::json& json, std::string& error);
    nlohmann::json Write() const;

    std::vector<ConfigItem> Configs;
};

// The member "LogicalOperator" of `object`, as its number or its name; kept
// when absent.
bool ReadLogicalOperator(const nlohmann::json& object, quorlin::LogicalOperator& out, std::string& error);
// Whether conditions meant for a platform and build fit this one: no
// PlatformCondition and no VersionCondition among them rejects.
bool IsForThisBuild(const ConditionList& conditions);
// A condition list with its items: the items apply to the players whose
// conditions, combined by LogicalOperator, give Success.
class RemoteConfigContainer {
public:
    ConfigConditions Conditions;
    ConfigList Configs;
    quorlin::LogicalOperator LogicalOperator = quorlin::LogicalOperator::And;
    std::string UniqueId;

    const ConditionList& GetConditions() const { return Conditions.GetConditions(); }
    ConfigConditions& GetConditionsAddress() { return Conditions; }
    const std::vector<ConfigItem>& GetConfigs() const { return Configs.GetConfigs(); }

    bool Read(const nlohmann::json& json, std::string& error);
    nlohmann::json Write() const;
    bool IsForThisBuild() const { return quorlin::IsForThisBuild(GetConditions()); }
    // The value of its first item of `key`; none without one.
    const std::string* FindValue(quorlin::ConfigKey key) const;
    // Checks each item's value as the type of its key; false with the first
    // failing item's reason.
    bool TryValidateItems(std::string& error) const;
};

// Reads a list of containers; used by "config_2" and the A/B variants.
bool ReadContainers(const nlohmann::json& array, std::vector<RemoteConfigContainer>& out, std::string& error);
nlohmann::json WriteContainers(const std::vector<RemoteConfigContainer>& containers);
// The first container in order whose conditions pass and that holds `key`.
const std::string* FirstUsableValue(const std::vector<RemoteConfigContainer>& containers, quorlin::ConfigKey key);

// The document "config_2": containers in priority order.
class RemoteConfigData : public BaseConfigData {
public:
    static constexpr const char* ClassName = "RemoteConfigData";

    std::vector<RemoteConfigContainer> Items;
    int DataVersion = 0;

    bool TryValidate(std::string& error) const override;
    bool Read(const nlohmann::json& json, std::string& error) override;
    nlohmann::json Write() const override;
};

}  // namespace quorlin
