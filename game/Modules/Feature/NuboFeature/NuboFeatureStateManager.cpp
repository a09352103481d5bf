/*
 * Builds the four key names of a feature and parses them into configuration keys, all or nothing:
 * one unknown name gives no keys at all, so callers need to test only the optional and not each
 * key.
 */
#include "game/Modules/Feature/NuboFeature/NuboFeatureStateManager.h"

#include <fmt/format.h>

#include "engine/Log.h"

namespace quorlin {

std::optional<NuboFeatureStateManager::ConfigKeyData> NuboFeatureStateManager::ResolveKeys(NuboFeature feature) {
    const std::string_view name = NuboFeatureName(feature);
    ConfigKeyData keys;
    // Pairs each name pattern with the field it fills, so X2Multiplier yields
    // "X2Multiplier_IsEnabled" for the first. A new key needs a field and a row here.
    const std::pair<const char*, ConfigKey*> wanted[] = {{"{0}_IsEnabled", &keys.FeatureEnabledKey},
                                                         {"{0}_OpenLevel", &keys.FeatureOpenLevelKey},
                                                         {"{0}_StartTime", &keys.FeatureStartTimeKey},
                                                         {"{0}_EndTime", &keys.FeatureEndTimeKey}};
    for (const auto& [format, key] : wanted) {
        // The pattern comes from the table at run time, so fmt needs the runtime wrapper in place
        // of its compile-time format check.
        const std::string keyName = fmt::format(fmt::runtime(format), name);
        const std::optional<ConfigKey> parsed = ParseConfigKey(keyName);
        if (!parsed) {
            // The feature then stays Disabled: without its keys nothing can open it.
            engine::Log::Error(
                fmt::format("NuboFeature {}: no configuration key \"{}\"; the feature stays disabled", name, keyName));
            return std::nullopt;
        }
        *key = *parsed;
    }
    return keys;
}

}  // namespace quorlin
