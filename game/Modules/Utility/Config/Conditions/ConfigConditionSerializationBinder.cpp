/*
 * Turns the condition objects of remote documents into records and back. ReadConditions hands its
 * entries to ReadCondition, which splits "$type", has BindToType make a default record and lets
 * that record's Read fill it; WriteConditions goes the other way through WriteCondition and
 * BindToName. An unknown class costs only its own condition, while a malformed entry fails the
 * whole list. Binding and ConditionClasses draw on the same factory table.
 */
#include "game/Modules/Utility/Config/Conditions/ConfigConditionSerializationBinder.h"

#include <functional>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Statics.h"
#include "game/Modules/Utility/Config/Conditions/Conditions.h"

namespace quorlin {
namespace {
using Factory = std::function<std::shared_ptr<BaseCondition>()>;

// The record is returned as non-const so that Read can fill it; it becomes const when
// ReadCondition hands it out.
template <class T>
Factory Make() {
    return [] { return std::make_shared<T>(); };
}

// A new condition class needs an entry here, and its full name in the allowed set as well, or
// BindToType answers with an IgnoredCondition.
const std::vector<Factory>& Factories() {
    static const std::vector<Factory> factories{
        Make<ActiveAssetBundleCondition>(),
        Make<ActiveSessionPassedLevelCountCondition>(),
        Make<ActiveSessionShownInterstitialCountCondition>(),
        Make<CampaignCondition>(),
        Make<CohortDayCondition>(),
        Make<CountryCondition>(),
        Make<IgnoredCondition>(),
        Make<InstallVersionCondition>(),
        Make<LevelCondition>(),
        Make<NewExistingUserCondition>(),
        Make<PlatformCondition>(),
        Make<RelativeCohortDayCondition>(),
        Make<SegmentationCondition>(),
        Make<VersionCondition>(),
    };
    return factories;
}

// The allowed set, built once per run.
struct State {
    // Unset means not built yet, which an empty set could not express.
    std::optional<std::set<std::string>> allowedConditions;
};
State& S() { return engine::StaticState<State>::Get(); }

const std::set<std::string>& AllowedConditions() {
    auto& allowed = S().allowedConditions;
    if (!allowed) allowed = BaseCondition::GetAllowedConditions();
    return *allowed;
}

// Strips spaces only, not tabs; text of nothing but spaces gives an empty string.
std::string Trim(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}
}  // namespace

// These shared records are built at the first call and serve for looking up classes; documents get
// fresh ones from BindToType.
const std::vector<std::shared_ptr<const BaseCondition>>& ConfigConditionSerializationBinder::ConditionClasses() {
    static const std::vector<std::shared_ptr<const BaseCondition>> classes = [] {
        std::vector<std::shared_ptr<const BaseCondition>> out;
        for (const auto& make : Factories()) out.push_back(make());
        return out;
    }();
    return classes;
}

std::shared_ptr<BaseCondition> ConfigConditionSerializationBinder::BindToType(const std::string& /*moduleQualifier*/,
                                                                              const std::string& typeName) {
    if (AllowedConditions().count(typeName)) {
        for (const auto& make : Factories()) {
            // The name comes from a virtual method, so a record has to be made before it can be
            // compared; those that do not match are dropped at once.
            auto condition = make();
            if (condition->FullName() == typeName) return condition;
        }
    }
    // Reached both by a name outside the allowed set and by an allowed name that no factory makes.
    engine::Log::Warning("Type '" + typeName + "' not found or not allowed.");
    return std::make_shared<IgnoredCondition>();
}

std::pair<std::string, std::string> ConfigConditionSerializationBinder::BindToName(const BaseCondition& condition) {
    return {ModuleQualifier, condition.FullName()};
}

std::shared_ptr<const BaseCondition> ConfigConditionSerializationBinder::ReadCondition(const nlohmann::json& object,
                                                                                       std::string& error) {
    if (!object.is_object()) {
        error = "a condition must be an object, not " + object.dump();
        return nullptr;
    }
    auto type = object.find("$type");
    if (type == object.end() || !type->is_string()) {
        error = "a condition must name its class in \"$type\"";
        return nullptr;
    }
    const std::string& text = type->get_ref<const std::string&>();
    const size_t comma = text.find(',');
    // "Modules.Utility.ConfigSystem.Conditions.LevelCondition, Quorlin" splits into the class name
    // and "Quorlin". Without a comma, substr takes the whole text as the name and the qualifier is
    // empty.
    const std::string typeName = Trim(text.substr(0, comma));
    const std::string qualifier = comma == std::string::npos ? std::string() : Trim(text.substr(comma + 1));
    auto condition = BindToType(qualifier, typeName);
    std::string why;
    // An IgnoredCondition accepts any fields, so an unknown class does not fail here. For the
    // others the reason gets the class name in front.
    if (!condition->Read(object, why)) {
        error = condition->ClassName() + ": " + why;
        return nullptr;
    }
    return condition;
}

nlohmann::json ConfigConditionSerializationBinder::WriteCondition(const BaseCondition& condition) {
    const auto [qualifier, name] = BindToName(condition);
    nlohmann::json object = nlohmann::json::object();
    // BindToName gives the qualifier first, but the text has the class name first, as
    // ReadCondition expects. An IgnoredCondition is written under its own name, as it does not
    // keep the one it replaced.
    object["$type"] = name + ", " + qualifier;
    condition.Write(object);
    return object;
}

bool ConfigConditionSerializationBinder::ReadConditions(const nlohmann::json& array, ConditionList& out,
                                                        std::string& error) {
    if (!array.is_array()) {
        error = "the conditions must be a list";
        return false;
    }
    // Filled apart from the caller's list, so a failure leaves that list as it was.
    ConditionList conditions;
    for (const auto& entry : array) {
        if (entry.is_null()) {
            // The null keeps its place in the list, so users of the list have to test an entry
            // before calling it.
            conditions.push_back(nullptr);
            continue;
        }
        auto condition = ReadCondition(entry, error);
        if (!condition) return false;
        conditions.push_back(std::move(condition));
    }
    out = std::move(conditions);
    return true;
}

nlohmann::json ConfigConditionSerializationBinder::WriteConditions(const ConditionList& conditions) {
    nlohmann::json array = nlohmann::json::array();
    // A null entry is written as JSON null, which ReadConditions turns back into a null entry.
    for (const auto& condition : conditions) array.push_back(condition ? WriteCondition(*condition) : nullptr);
    return array;
}

}  // namespace quorlin
