/*
 * Answers configuration keys from the one document kept in State. Both public methods go through
 * Data, which loads the document on the first call after the start-up item has completed. Lookups
 * then search the kept containers without reading it again.
 */
#include "game/Modules/Utility/RemoteConfig/RemoteConfigDataHelper.h"

#include <vector>

#include "engine/Statics.h"
#include "game/Modules/Utility/Initializer/Initializer.h"
#include "game/Modules/Utility/RemoteConfig/RemoteConfigData.h"
#include "game/Modules/Utility/RemoteConfig/RemoteConfigHelper.h"

namespace quorlin {
namespace {
struct State {
    std::optional<std::vector<RemoteConfigContainer>> _cachedData;
    int _cachedDataVersion = -1;
    bool _isDataFetched = false;
};
State& S() { return engine::StaticState<State>::Get(); }

const std::optional<std::vector<RemoteConfigContainer>>& Data() {
    State& s = S();
    // Before completion this returns the empty cache without setting the flag, so a later call can
    // still load.
    if (s._isDataFetched ||
        Initializer::GetInitializationStatus(InitializableType::RemoteConfig) != InitializationStatus::Completed)
        return s._cachedData;
    // Set ahead of the read, so a read that finds nothing is not repeated.
    s._isDataFetched = true;
    if (auto document = RemoteConfigHelper::GetValue<RemoteConfigData>(RemoteConfigDataHelper::RemoteConfigKey, true)) {
        s._cachedData = document->Items;
        s._cachedDataVersion = document->DataVersion;
    }
    return s._cachedData;
}
}  // namespace

std::optional<std::string> RemoteConfigDataHelper::GetRemoteConfigValue(ConfigKey key) {
    const auto& containers = Data();
    if (!containers) return std::nullopt;
    if (const std::string* value = FirstUsableValue(*containers, key)) return *value;
    return std::nullopt;
}

int RemoteConfigDataHelper::GetRemoteConfigDataVersion() {
    // Called for its side effect of loading the document.
    Data();
    return S()._cachedDataVersion;
}

}  // namespace quorlin
