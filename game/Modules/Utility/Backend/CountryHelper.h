#pragma once
#include <functional>
#include <optional>
#include <string>

#include "game/Modules/Utility/Backend/CountryDataServer.h"
#include "game/Modules/Utility/Persistence/PersistedItem.h"

namespace quorlin {

// Asks the backend where the player is and keeps the answer for the run.
// Every start asks again; the splash repeats the lookup until it succeeds.
class CountryHelper {
public:
    struct PersistedTypes {
        // The country code of the last successful lookup; kept for earlier
        // builds' sake, nothing reads it back.
        static inline const PersistedItem<std::string> ISOCountryCode{"ISOCountryCode", ""};
    };

    // Starts the location lookup. On success the answer is kept,
    // "country_code_received" is sent, the code stored, and successCallBack
    // called; on failure (also an answer that is not a location) errorCallback
    // gets the reason and the kept answer stays as it was.
    static void GetCountryDataServer(std::function<void(const CountryDataServer&)> successCallBack,
                                     std::function<void(const std::string&)> errorCallback);
    // The kept answer; none before the first successful lookup.
    static std::optional<CountryDataServer> GetCountryData();
    // The kept answer's country code; empty before the first successful lookup.
    static std::string GetCountryCode();
};

}  // namespace quorlin
