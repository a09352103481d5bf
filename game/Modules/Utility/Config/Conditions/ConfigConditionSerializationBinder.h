#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/Modules/Utility/Config/Conditions/BaseCondition.h"

namespace quorlin {

// The type-name binder of remote documents: a condition object names its
// class in "$type" as "<full class name>, <module qualifier>". Only the
// condition classes are admitted; any other name reads as an
// IgnoredCondition, so the rest of the document still reads and that
// condition rejects.
//
// Written conditions carry their full class name, so a document kept on
// disk reads its conditions back as they were.
class ConfigConditionSerializationBinder {
public:
    // The qualifier this program writes after the class name. Any qualifier
    // is accepted when reading.
    static constexpr const char* ModuleQualifier = "Quorlin";

    // A fresh record of the admitted class `typeName`; an IgnoredCondition
    // (with the warning "Type '...' not found or not allowed.") otherwise.
    static std::shared_ptr<BaseCondition> BindToType(const std::string& moduleQualifier, const std::string& typeName);
    // {module qualifier, full class name} of a record.
    static std::pair<std::string, std::string> BindToName(const BaseCondition& condition);

    // One condition object: its "$type" bound as above, then its fields.
    // None with the reason when it is not an object, has no "$type", or a
    // field has the wrong type.
    static std::shared_ptr<const BaseCondition> ReadCondition(const nlohmann::json& object, std::string& error);
    static nlohmann::json WriteCondition(const BaseCondition& condition);
    // A condition list; a null entry stays a null entry (it rejects).
    static bool ReadConditions(const nlohmann::json& array, ConditionList& out, std::string& error);
    static nlohmann::json WriteConditions(const ConditionList& conditions);

    // One default record of every concrete condition class.
    static const std::vector<std::shared_ptr<const BaseCondition>>& ConditionClasses();
};

}  // namespace quorlin
