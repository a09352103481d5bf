/*
 * Looks up SDK keys by name in a built-in resource that is parsed on first need. GetValueForKey
 * and CheckForData both go through GetSDKKeyDataContainer, which keeps the parsed container in
 * State; found values are cached there too, per key.
 */
#include "game/Modules/Utility/SDKKeys/SDKKeyManager.h"

#include <fmt/format.h>

#include <map>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Statics.h"

namespace quorlin {
namespace {
struct State {
    std::optional<SDKKeyDataContainer> sdkKeyDataContainer;
    // Holds successful lookups only, so a key without a value is searched for and logged again on
    // each request.
    std::map<SDKSettingsKey, std::string> CachedValues;
};
State& S() { return engine::StaticState<State>::Get(); }

// Names must match exactly, and the first of several equal ones wins. The result points into the
// container and is valid only as long as that is unchanged.
const SDKKeyData* FindItem(const SDKKeyDataContainer& container, SDKSettingsKey key) {
    const std::string_view name = SDKSettingsKeyExtensions::Name(key);
    for (const SDKKeyData& item : container.Items)
        if (item.key == name) return &item;
    return nullptr;
}
}  // namespace

const SDKKeyDataContainer* SDKKeyManager::GetSDKKeyDataContainer() {
    State& s = S();
    if (s.sdkKeyDataContainer) return &*s.sdkKeyDataContainer;
    const auto text = engine::Resources::LoadText("SDKKeyData");
    if (!text) {
        engine::Log::Error("SDK Key Data not found in Resources, check SDK Key window");
        return nullptr;
    }
    std::string reason;
    // A failed parse leaves the optional empty, which is what makes the next call read the
    // resource again.
    s.sdkKeyDataContainer = SDKKeyDataContainer::FromJson(*text, &reason);
    if (!s.sdkKeyDataContainer) {
        engine::Log::Error("[SDK Key Manager] SDK Key Data cannot be read: " + reason);
        return nullptr;
    }
    return &*s.sdkKeyDataContainer;
}

std::optional<std::string> SDKKeyManager::GetValueForKey(SDKSettingsKey key) {
    State& s = S();
    if (const auto cached = s.CachedValues.find(key); cached != s.CachedValues.end()) return cached->second;
    const SDKKeyDataContainer* container = GetSDKKeyDataContainer();
    const SDKKeyData* item = container ? FindItem(*container, key) : nullptr;
    if (item && item->hasAndroidValue) {
        s.CachedValues[key] = item->androidValue;
        return item->androidValue;
    }
    // The same message covers an unreadable resource, a missing item and an item without an
    // Android value.
    engine::Log::Error(fmt::format(
        "[SDK Key Manager] Error getting value for key: {0}, Android value requested on non-Android platform",
        SDKSettingsKeyExtensions::Name(key)));
    return std::nullopt;
}

void SDKKeyManager::CheckForData() {
    // This program is never the framework's own development project, so the
    // check always runs.
    const SDKKeyDataContainer* container = GetSDKKeyDataContainer();
    if (!container) return;
    // The cast relies on the enum running from 0 to Count - 1 without gaps.
    for (int i = 0; i < SDKSettingsKeyExtensions::Count; ++i) {
        const auto key = static_cast<SDKSettingsKey>(i);
        const SDKKeyData* item = FindItem(*container, key);
        // A key the resource does not list is passed over silently; only a value flagged as
        // present but left empty is logged.
        if (!item) continue;
        const std::string_view name = SDKSettingsKeyExtensions::Name(key);
        if (item->hasIosValue && item->iosValue.empty())
            engine::Log::Error(fmt::format("[SDK Key Manager] No iOS value found for key: {0}", name));
        if (item->hasAndroidValue && item->androidValue.empty())
            engine::Log::Error(fmt::format("[SDK Key Manager] No Android value found for key: {0}", name));
    }
}

}  // namespace quorlin
