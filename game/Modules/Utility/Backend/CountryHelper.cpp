/*
 * Turns a location request to the backend into one kept answer. GetCountryDataServer hands two
 * callbacks to BackendHelper; a body that parses replaces countryData in the shared state, and the
 * two getters read that state without asking the backend. A failed request and a body that does
 * not parse both end in errorCallback, so the caller handles one kind of failure.
 */
#include "game/Modules/Utility/Backend/CountryHelper.h"

#include "engine/Log.h"
#include "engine/Statics.h"
#include "game/Modules/Analytics/AnalyticsManager.h"
#include "game/Modules/Utility/Backend/BackendHelper.h"
#include "game/Modules/Utility/Backend/NuboIdHelper.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"

namespace quorlin {
namespace {
struct State {
    std::optional<CountryDataServer> countryData;
};
State& S() { return engine::StaticState<State>::Get(); }
}  // namespace

void CountryHelper::GetCountryDataServer(std::function<void(const CountryDataServer&)> successCallBack,
                                         std::function<void(const std::string&)> errorCallback) {
    BackendHelper::Get(
        BackendHelper::GetBackendUrl(BackendHelper::LocationPath),
        [successCallBack, errorCallback](const std::string& body) {
            std::string reason;
            const auto answer = CountryDataServer::FromJson(body, &reason);
            if (!answer) {
                // An answer that is no location counts as a failed lookup.
                engine::Log::Error("[CountryHelper] " + reason);
                if (errorCallback) errorCallback(reason);
                return;
            }
            // Kept before the event, the store and the callback, so that code run by them already
            // gets the new answer from GetCountryData.
            S().countryData = *answer;
            AnalyticsManager::SendEvent("country_code_received",
                                        {{"country_code", answer->CountryCode}, {"user_id", NuboIdHelper::GetID()}});
            PersistenceManager::Set(PersistedTypes::ISOCountryCode, answer->CountryCode);
            if (successCallBack) successCallBack(*answer);
        },
        [errorCallback](const std::string& error) {
            if (errorCallback) errorCallback(error);
        });
}

std::optional<CountryDataServer> CountryHelper::GetCountryData() { return S().countryData; }

std::string CountryHelper::GetCountryCode() {
    const auto& data = S().countryData;
    // An empty result can also come from an answer that carried no code; GetCountryData tells the
    // two cases apart.
    return data ? data->CountryCode : std::string();
}

}  // namespace quorlin
