#pragma once
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "game/Modules/Analytics/ParameterDictionary.h"
#include "game/Modules/Monetization/InAppPurchasing/IAPTrack.h"
#include "game/Modules/Monetization/InAppPurchasing/IAPTrackSaveData.h"

namespace quorlin {

// The purchase track file "IAPData.json" in the persistent data folder: the
// last attempt per product ({"savedList": [entry...]}, indented), written
// before the store is asked, so that a purchase the store reports later (after
// a restart, or once a deferred one is approved) is still told with the
// attempt id, source and extra parameters of the tap that started it. The
// file is replaced whole through a temporary file, so a kill never tears it.
class IAPTrackSaveSystem {
public:
    static std::filesystem::path FilePath();
    // Replaces the product's entry with this attempt and writes the file.
    static void SaveIAPTrack(const std::string& id, const IAPTrack& track);
    // The product's entry; one whose fields are all absent (and a warning)
    // when the file holds none.
    static IAPTrackSaveData GetIAPTrackDataByProductId(const std::string& id);
    static void LoadFromFile();
    static void SaveToFile();
    // The entries in file order.
    static std::vector<IAPTrackSaveData> IAPTrackDataDictionary();
    // Guards the entries and the file; re-entrant.
    static std::recursive_mutex& LockObject();

    // The extra parameters as one JSON object text and back (an empty map
    // for an empty, absent or unreadable text).
    static std::string ParametersToJson(const ParameterDictionary& parameters);
    static ParameterDictionary ParametersFromJson(const std::optional<std::string>& json);
};

}  // namespace quorlin
