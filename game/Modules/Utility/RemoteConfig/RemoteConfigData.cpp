/*
 * Turns the remote JSON document into containers of conditions and key/value items, checks it,
 * writes it back and looks values up in it. Read fills the objects from the outside in, document
 * to container to item, and the first error stops the whole read with its reason in the error
 * text. TryValidate runs afterwards on the filled document, and FirstUsableValue then answers
 * lookups from its containers. Write must produce what Read accepts, since both the disk copy and
 * the copies handed out from memory go through that round trip.
 */
#include "game/Modules/Utility/RemoteConfig/RemoteConfigData.h"

#include <nlohmann/json.hpp>

#include "engine/JsonReader.h"
#include "game/Modules/Utility/Config/Conditions/Conditions.h"
#include "game/Modules/Utility/Config/Conditions/ConfigConditionSerializationBinder.h"
#include "game/Modules/Utility/Config/ConfigDataValidator.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"

namespace quorlin {
bool ReadLogicalOperator(const nlohmann::json& object, LogicalOperator& out, std::string& error) {
    auto it = object.find("LogicalOperator");
    // An absent or null member leaves `out` as the caller set it, so a container keeps its default
    // of And.
    if (it == object.end() || it->is_null()) return true;
    int number = 0;
    // The number form comes first because Write stores the operator as a number; the names are
    // accepted as well.
    if (engine::JsonReader::Convert(*it, number)) {
        out = static_cast<LogicalOperator>(number);
        return true;
    }
    if (it->is_string() && (*it == "And" || *it == "Or")) {
        out = *it == "And" ? LogicalOperator::And : LogicalOperator::Or;
        return true;
    }
    error = "\"LogicalOperator\" must be And, Or or a number, not " + it->dump();
    return false;
}

const char* FirebaseRemoteConfigStatusName(FirebaseRemoteConfigStatus status) {
    switch (status) {
        case FirebaseRemoteConfigStatus::Initializing: return "Initializing";
        case FirebaseRemoteConfigStatus::Success: return "Success";
        case FirebaseRemoteConfigStatus::Failure: return "Failure";
    }
    // Reached only by a value outside the enumerators, which a cast can produce.
    return "Initializing";
}

const char* RemoteConfigSourceName(RemoteConfigSource source) {
    switch (source) {
        case RemoteConfigSource::None: return "None";
        case RemoteConfigSource::Cache: return "Cache";
        case RemoteConfigSource::Remote: return "Remote";
        case RemoteConfigSource::LockByForce: return "LockByForce";
    }
    return "None";
}

// The key is parsed from the member Key, because the parameter has been moved from by then. This
// relies on Key being declared before _configKey. Assigning Key later does not update the parsed
// key.
ConfigItem::ConfigItem(std::string key, std::string value)
    : Key(std::move(key)), Value(std::move(value)), _configKey(ParseConfigKey(Key)) {}

void ConfigList::Add(quorlin::ConfigKey key, const std::string& value) {
    Configs.emplace_back(std::string(ConfigKeyName(key)), value);
}

bool ConfigList::Read(const nlohmann::json& json, std::string& error) {
    engine::JsonReader read;
    const nlohmann::json* items = json.is_object() ? read.Array(json, "Configs", false) : nullptr;
    if (!json.is_object()) read.Fail("\"Configs\" must be an object");
    // Items are gathered in a local list and moved in at the end, so a failed read leaves Configs
    // as it was. When there is no list and no error, Configs becomes empty.
    std::vector<ConfigItem> configs;
    if (items) {
        for (const auto& entry : *items) {
            std::string key, value;
            if (!entry.is_object()) {
                read.Fail("a config item must be an object, not " + entry.dump());
                break;
            }
            read.Optional(entry, "Key", key);
            read.Optional(entry, "Value", value);
            // One bad item rejects the whole list; the reason is handed over at the common exit
            // below.
            if (!read.Ok()) break;
            configs.emplace_back(std::move(key), std::move(value));
        }
    }
    if (!read.Ok()) {
        error = read.Error();
        return false;
    }
    Configs = std::move(configs);
    return true;
}

nlohmann::json ConfigList::Write() const {
    nlohmann::json items = nlohmann::json::array();
    for (const auto& item : Configs) items.push_back({{"Key", item.Key}, {"Value", item.Value}});
    return {{"Configs", std::move(items)}};
}

// Fills the members directly, so after a failure the container may be half filled and must be
// dropped, as ReadContainers does with its local one.
bool RemoteConfigContainer::Read(const nlohmann::json& json, std::string& error) {
    if (!json.is_object()) {
        error = "a container must be an object, not " + json.dump();
        return false;
    }
    engine::JsonReader read;
    read.Optional(json, "UniqueId", UniqueId);
    if (!read.Ok()) {
        error = read.Error();
        return false;
    }
    if (!ReadLogicalOperator(json, LogicalOperator, error)) return false;
    // The list sits one level down, as {"Conditions": {"Conditions": [...]}}. If either level is
    // absent or null, the container keeps its empty default list; an outer value of another kind
    // is an error.
    auto conditions = json.find("Conditions");
    if (conditions != json.end() && !conditions->is_null()) {
        auto list = conditions->is_object() ? conditions->find("Conditions") : conditions->end();
        if (!conditions->is_object()) {
            error = "\"Conditions\" must be an object";
            return false;
        }
        if (list != conditions->end() && !list->is_null() &&
            !ConfigConditionSerializationBinder::ReadConditions(*list, Conditions.Conditions, error))
            return false;
    }
    auto configs = json.find("Configs");
    if (configs != json.end() && !configs->is_null() && !Configs.Read(*configs, error)) return false;
    return true;
}

// Uses the same member names and nesting as Read; a field added to one must be added to the other,
// or it is lost in the cached copies.
nlohmann::json RemoteConfigContainer::Write() const {
    return {{"Conditions", {{"Conditions", ConfigConditionSerializationBinder::WriteConditions(GetConditions())}}},
            {"Configs", Configs.Write()},
            {"LogicalOperator", static_cast<int>(LogicalOperator)},
            {"UniqueId", UniqueId}};
}

bool IsForThisBuild(const ConditionList& conditions) {
    for (const auto& condition : conditions) {
        const bool buildCondition = dynamic_cast<const PlatformCondition*>(condition.get()) ||
                                    dynamic_cast<const VersionCondition*>(condition.get());
        // Only an outright Reject counts, and other kinds of condition, which may depend on the
        // player, are passed over. An empty list fits.
        if (buildCondition && condition->Process() == ProcessResult::Reject) return false;
    }
    return true;
}

const std::string* RemoteConfigContainer::FindValue(quorlin::ConfigKey key) const {
    // With duplicate keys the first item wins. An item without a parsed key cannot match, since an
    // empty optional never equals a key. The pointer is into the item, so it lasts only as long as
    // the list is unchanged.
    for (const auto& item : GetConfigs())
        if (item.ParsedKey() == key) return &item.Value;
    return nullptr;
}

bool RemoteConfigContainer::TryValidateItems(std::string& error) const {
    for (const auto& item : GetConfigs()) {
        // An item whose key names no ConfigKey is checked under an empty
        // name, which passes.
        const std::string key = item.ParsedKey() ? std::string(ConfigKeyName(*item.ParsedKey())) : std::string();
        if (!ConfigDataValidator::TryValidate(key, item.Value, error, std::nullopt, true)) return false;
    }
    return true;
}

// All or nothing: `out` is replaced only after each entry has been read.
bool ReadContainers(const nlohmann::json& array, std::vector<RemoteConfigContainer>& out, std::string& error) {
    if (!array.is_array()) {
        error = "the containers must be a list";
        return false;
    }
    std::vector<RemoteConfigContainer> containers;
    for (const auto& entry : array) {
        RemoteConfigContainer container;
        if (!container.Read(entry, error)) return false;
        containers.push_back(std::move(container));
    }
    out = std::move(containers);
    return true;
}

nlohmann::json WriteContainers(const std::vector<RemoteConfigContainer>& containers) {
    nlohmann::json array = nlohmann::json::array();
    for (const auto& container : containers) array.push_back(container.Write());
    return array;
}

// Conditions are processed anew on each call, so the answer can change during a run. If the first
// container passes but lacks the key, the second holds it but is rejected, and the third passes
// and holds it, the third one's value is returned.
const std::string* FirstUsableValue(const std::vector<RemoteConfigContainer>& containers, quorlin::ConfigKey key) {
    for (const auto& container : containers) {
        if (ConfigSystem::ProcessesConditions(container.GetConditions(), container.LogicalOperator) !=
            ProcessResult::Success)
            continue;
        if (const std::string* value = container.FindValue(key)) return value;
    }
    return nullptr;
}

bool RemoteConfigData::TryValidate(std::string& error) const {
    for (const auto& container : Items) {
        // Containers meant for another platform or version are not checked, so a value this build
        // would refuse there does not reject the whole document.
        if (!container.IsForThisBuild()) continue;
        if (!container.TryValidateItems(error)) return false;
    }
    error.clear();
    return true;
}

bool RemoteConfigData::Read(const nlohmann::json& json, std::string& error) {
    if (!json.is_object()) {
        error = "the document must be an object";
        return false;
    }
    engine::JsonReader read;
    read.Optional(json, "DataVersion", DataVersion);
    if (!read.Ok()) {
        error = read.Error();
        return false;
    }
    auto items = json.find("Items");
    // A document without items is valid and holds no containers.
    if (items == json.end() || items->is_null()) return true;
    return ReadContainers(*items, Items, error);
}

nlohmann::json RemoteConfigData::Write() const {
    return {{"Items", WriteContainers(Items)}, {"DataVersion", DataVersion}};
}

}  // namespace quorlin
