/*
 * Converts the force-update rules between JSON and nested containers, groups and version
 * conditions. Read walks the document from the top, with ReadContainer and ReadGroup filling local
 * objects, and the first malformed entry ends the walk with false and a message in error. The
 * containers gather in a local list that reaches the member only when complete, so a failed read
 * keeps the former rules.
 */
#include "game/Modules/Utility/ForceUpdate/ForceUpdateData.h"

#include <nlohmann/json.hpp>

#include "engine/JsonReader.h"

namespace quorlin {
namespace {
// Fills the group as it goes, so after a false return it may be half filled; ReadContainer then
// drops it.
bool ReadGroup(const nlohmann::json& json, ForceUpdateConditions& group, std::string& error) {
    if (!json.is_object()) {
        error = "a rule group must be an object, not " + json.dump();
        return false;
    }
    engine::JsonReader read;
    read.Optional(json, "ID", group.ID);
    read.Optional(json, "ParticipationRatio", group.ParticipationRatio);
    const nlohmann::json* conditions = read.Array(json, "VersionConditions", false);
    if (!read.Ok()) {
        error = read.Error();
        return false;
    }
    // No list and no read error means a group without conditions, which can never match in the
    // update check.
    if (!conditions) return true;
    for (const auto& entry : *conditions) {
        VersionCondition condition;
        if (!entry.is_object()) {
            error = "a version condition must be an object, not " + entry.dump();
            return false;
        }
        if (!condition.Read(entry, error)) return false;
        group.VersionConditions.push_back(condition);
    }
    return true;
}

bool ReadContainer(const nlohmann::json& json, ForceUpdateContainer& container, std::string& error) {
    if (!json.is_object()) {
        error = "a platform container must be an object, not " + json.dump();
        return false;
    }
    auto platform = json.find("Platform");
    // An absent or null platform leaves the container at its default, Android.
    if (platform != json.end() && !platform->is_null()) {
        int number = 0;
        // A number is taken as it stands: 0 is Android and 1 is IOS. A container with another
        // number is passed over later, because CurrentPlatform returns just these two.
        if (engine::JsonReader::Convert(*platform, number))
            container.Platform = static_cast<Platform>(number);
        else if (*platform == "Android" || *platform == "IOS")
            container.Platform = *platform == "Android" ? Platform::Android : Platform::IOS;
        else {
            error = "\"Platform\" must be Android, IOS or a number, not " + platform->dump();
            return false;
        }
    }
    engine::JsonReader read;
    const nlohmann::json* groups = read.Array(json, "ForceUpdateConditionsList", false);
    if (!read.Ok()) {
        error = read.Error();
        return false;
    }
    // A container without a group list is valid and forces nothing.
    if (!groups) return true;
    for (const auto& entry : *groups) {
        ForceUpdateConditions group;
        if (!ReadGroup(entry, group, error)) return false;
        container.ForceUpdateConditionsList.push_back(std::move(group));
    }
    return true;
}
}  // namespace

// Read accepts a document without containers, so this is the test that tells such a rule set from
// one with an empty list, which passes.
bool ForceUpdateData::TryValidate(std::string& error) const {
    if (!ForceUpdateContainers) {
        error = "ForceUpdateContainers is null";
        return false;
    }
    error.clear();
    return true;
}

bool ForceUpdateData::Read(const nlohmann::json& json, std::string& error) {
    if (!json.is_object()) {
        error = "the rule set must be an object";
        return false;
    }
    auto containers = json.find("ForceUpdateContainers");
    // Success without touching the member: it stays null on a fresh object and keeps the former
    // list on one that was read before.
    if (containers == json.end() || containers->is_null()) return true;
    if (!containers->is_array()) {
        error = "\"ForceUpdateContainers\" must be a list";
        return false;
    }
    auto list = std::make_unique<std::vector<ForceUpdateContainer>>();
    for (const auto& entry : *containers) {
        ForceUpdateContainer container;
        if (!ReadContainer(entry, container, error)) return false;
        list->push_back(std::move(container));
    }
    ForceUpdateContainers = std::move(list);
    return true;
}

nlohmann::json ForceUpdateData::Write() const {
    nlohmann::json json = nlohmann::json::object();
    // Written as null and not as an empty list, so that reading the result into a fresh object
    // gives null again.
    if (!ForceUpdateContainers) {
        json["ForceUpdateContainers"] = nullptr;
        return json;
    }
    nlohmann::json containers = nlohmann::json::array();
    for (const auto& container : *ForceUpdateContainers) {
        nlohmann::json groups = nlohmann::json::array();
        for (const auto& group : container.ForceUpdateConditionsList) {
            nlohmann::json conditions = nlohmann::json::array();
            for (const auto& condition : group.VersionConditions) {
                nlohmann::json object = nlohmann::json::object();
                condition.Write(object);
                conditions.push_back(std::move(object));
            }
            groups.push_back({{"ID", group.ID},
                              {"ParticipationRatio", group.ParticipationRatio},
                              {"VersionConditions", std::move(conditions)}});
        }
        // The platform goes out as its number, a form that ReadContainer accepts beside the names.
        containers.push_back(
            {{"Platform", static_cast<int>(container.Platform)}, {"ForceUpdateConditionsList", std::move(groups)}});
    }
    json["ForceUpdateContainers"] = std::move(containers);
    return json;
}

}  // namespace quorlin
