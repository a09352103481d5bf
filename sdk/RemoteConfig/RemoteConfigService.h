#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace sdk {

struct RemoteConfigSettings {
    // The phone SDK's defaults: a minute for a fetch, twelve hours between fetches.
    uint64_t FetchTimeoutInMilliseconds = 60000;
    uint64_t MinimumFetchIntervalInMilliseconds = 43200000;
};

// Stand-in for the vendor's remote-configuration service. Its values live on
// the content server as one document, "remote_config.json": a JSON object
// whose members are the keys; a text value is the key's value as it is, any
// other value is taken as its JSON text. A fetch brings the document, an
// activation makes the fetched values the ones GetValue answers. Activated
// values are kept in the data folder and are there again at the next start,
// as the phone SDK keeps them, until a later activation replaces them.
//
// The service belongs to the analytics service's app: without its default
// app there is no instance.
class RemoteConfigService {
public:
    static bool HasDefaultInstance();
    static void SetConfigSettings(const RemoteConfigSettings& settings);
    static const RemoteConfigSettings& ConfigSettings();
    // Fetches unless the last fetch of this run is younger than both
    // cacheExpirationMs and the minimum interval. Completes on the main thread
    // with an empty text on success, else the failure's message.
    static void FetchAsync(uint64_t cacheExpirationMs, std::function<void(const std::string& error)> onComplete);
    // Completes on the main thread; true when fetched values became active.
    static void ActivateAsync(std::function<void(bool activated)> onComplete);
    // The active value; empty when the key has none.
    static std::string GetValue(const std::string& key);

    // Where the document is fetched from: a full https address. The program
    // sets it from its content address at start.
    static void SetDocumentUrl(const std::string& url);
    static const std::string& DocumentUrl();

    // What a test or the host can steer and see.
    // While set, every fetch fails with this message without a request.
    static void SetFetchFailure(const std::string& message);
    static int FetchCount();
    static std::map<std::string, std::string> ActiveValues();
};

}  // namespace sdk
