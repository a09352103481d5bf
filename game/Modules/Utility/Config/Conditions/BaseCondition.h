#pragma once
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace quorlin {

enum class ProcessResult { Success = 0, Reject = 1 };
enum class LogicalOperator { And = 0, Or = 1 };
enum class NumericOperator { Equal = 0, NotEqual = 1, Greater = 2, Less = 3, GreaterOrEqual = 4, LessOrEqual = 5 };
enum class InclusiveOperator { In = 0, NotIn = 1 };
// The kind tag of a condition record; 3 and 4 are not used.
enum class ABConditionType {
    Version = 0,
    Platform = 1,
    Level = 2,
    NewExistingUser = 5,
    Country = 6,
    CohortDay = 7,
    Segmentation = 8,
    EcpmSegmentation = 9,
    InstallVersion = 10,
    ActiveSessionPassedLevelCount = 11,
    ActiveSessionShownInterstitialCount = 12,
    RelativeCohortDayCondition = 13,
    CampaignCondition = 14,
    ActiveCatalogVersion = 15,
};

// The authoring side's checks of a condition record.
class IConfigConditionValidation {
public:
    virtual ~IConfigConditionValidation() = default;
    virtual bool TryValidate() const = 0;
    virtual std::vector<ABConditionType> ConfigsToValidate() const = 0;
};

// One condition of a remote container or an A/B test: answers Success or
// Reject for the current player from one fact, read anew at every Process.
// Records arrive in remote documents as JSON objects whose "$type" names the
// class (see ConfigConditionSerializationBinder); they do not change once read.
class BaseCondition : public IConfigConditionValidation {
public:
    static constexpr const char* Namespace = "Modules.Utility.ConfigSystem.Conditions";

    virtual ProcessResult Process() const { return ProcessResult::Reject; }
    // The short class name ("LevelCondition").
    virtual std::string ClassName() const = 0;
    std::string FullName() const { return std::string(Namespace) + "." + ClassName(); }

    // The record's own fields from its JSON object, without throwing; false
    // with the reason when a field has the wrong type.
    virtual bool Read(const nlohmann::json& object, std::string& error) = 0;
    // The record's own fields into its JSON object (the binder adds "$type").
    virtual void Write(nlohmann::json& object) const = 0;

    // The full names of every concrete condition class.
    static std::set<std::string> GetAllowedConditions();
};

using ConditionList = std::vector<std::shared_ptr<const BaseCondition>>;

// The "Conditions" object of a remote container: {"Conditions": [...]}.
class ConfigConditions {
public:
    void Add(std::shared_ptr<const BaseCondition> condition) { Conditions.push_back(std::move(condition)); }
    const ConditionList& GetConditions() const { return Conditions; }

    ConditionList Conditions;
};

// `current` compared with `value` by `op`; an operator outside the six rejects.
ProcessResult Compare(NumericOperator op, long long current, long long value);

}  // namespace quorlin
