#pragma once
#include <string>
#include <vector>

#include "game/Modules/Utility/RemoteConfig/RemoteConfigData.h"

namespace quorlin {

// One variant of a test: its id, its draw weight and the containers that
// answer configuration keys for the players holding it.
struct ABTestVariant {
    int VariantID = 0;
    float Weight = 0;
    std::vector<RemoteConfigContainer> ConfigItems;
};

// One test. Its unique name is UniqueKey followed directly by Name.
class ABTestItem {
public:
    std::string Name;
    std::string UniqueKey;
    float ParticipationRatio = 0;
    std::vector<ABTestVariant> Variants;
    ConditionList Conditions;
    quorlin::LogicalOperator LogicalOperator = quorlin::LogicalOperator::And;
    int Version = 0;

    std::string GetUniqueName() const { return UniqueKey + Name; }
    const std::string& GetName() const { return Name; }
    const std::string& GetUniqueKey() const { return UniqueKey; }
    void SetName(const std::string& name) { Name = name; }
};

// The document "new_ab_system_2": the tests in order.
class ABTestData : public BaseConfigData {
public:
    static constexpr const char* ClassName = "ABTestData";

    std::vector<ABTestItem> Items;

    bool TryValidate(std::string& error) const override;
    bool Read(const nlohmann::json& json, std::string& error) override;
    nlohmann::json Write() const override;
};

}  // namespace quorlin
