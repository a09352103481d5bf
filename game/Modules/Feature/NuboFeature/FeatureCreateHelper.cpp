/*
 * Builds four configuration entries by adding fixed suffixes to a name; they must match the
 * suffixes in NuboFeatureStateManager::ResolveKeys, or the feature's keys are not found.
 */
#include "game/Modules/Feature/NuboFeature/FeatureCreateHelper.h"

namespace quorlin {

std::array<EventConfigData, 4> FeatureCreateHelper::GetDefaultConfigAdditions(const std::string& eventName) {
    return {EventConfigData{eventName + "_IsEnabled", quorlin::ConfigType::Bool, "false"},
            EventConfigData{eventName + "_OpenLevel", ConfigType::Int, "1"},
            EventConfigData{eventName + "_StartTime", ConfigType::Int, "0"},
            EventConfigData{eventName + "_EndTime", ConfigType::Int, "-1"}};
}

}  // namespace quorlin
