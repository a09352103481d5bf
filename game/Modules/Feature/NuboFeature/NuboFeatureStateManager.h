#pragma once
#include <optional>

#include "game/Modules/Feature/NuboFeature/NuboFeature.h"
#include "game/Modules/Utility/Config/ConfigKey.h"

namespace quorlin {

class BaseNuboFeature;

// Turns a feature's four configuration values into its state. The state is
// Disabled until the first evaluation and changes only when the feature's
// flow step evaluates it.
class NuboFeatureStateManager {
public:
    struct ConfigKeyData {
        ConfigKey FeatureEnabledKey{};
        ConfigKey FeatureOpenLevelKey{};
        ConfigKey FeatureStartTimeKey{};
        ConfigKey FeatureEndTimeKey{};
    };

    // The keys named "<feature>_IsEnabled", "_OpenLevel", "_StartTime" and
    // "_EndTime"; none (and an error logged) when a name is no key.
    static std::optional<ConfigKeyData> ResolveKeys(NuboFeature feature);

    std::optional<ConfigKeyData> _configKeyData;
    NuboFeatureState State = NuboFeatureState::Disabled;
    BaseNuboFeature* _nuboFeature = nullptr;
};

}  // namespace quorlin
