#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/Modules/Utility/Config/Conditions/Conditions.h"
#include "game/Modules/Utility/RemoteConfig/BaseConfigData.h"

namespace quorlin {

enum class Platform { Android = 0, IOS = 1 };

// One rule group: applies to the share ParticipationRatio of players, for
// builds that meet any one of its VersionConditions.
struct ForceUpdateConditions {
    std::string ID;
    float ParticipationRatio = 0;
    std::vector<VersionCondition> VersionConditions;
};

struct ForceUpdateContainer {
    quorlin::Platform Platform = quorlin::Platform::Android;
    std::vector<ForceUpdateConditions> ForceUpdateConditionsList;
};

// The rule set of the remote key "force_update", one container per platform.
class ForceUpdateData : public BaseConfigData {
public:
    // Missing in the document: none (the check logs it and forces nothing).
    std::unique_ptr<std::vector<ForceUpdateContainer>> ForceUpdateContainers;

    bool TryValidate(std::string& error) const override;
    bool Read(const nlohmann::json& json, std::string& error) override;
    nlohmann::json Write() const override;
};

}  // namespace quorlin
