#pragma once
#include <functional>
#include <string>

namespace quorlin {

// The one HTTPS client of the program. It proves itself to the backend with
// the client certificate of the settings (BackendSettings) and accepts the
// backend only when its certificate checks out against the configured CA.
//
// Each request reaches its callbacks on the main thread in a later frame:
// success with the body for status 200 (and only 200), error with the body
// for any other status, or with the failure's message when no answer came
// (no network, refused certificate, time-out). When the success callback
// throws, the request reports to the error callback as well, with what was
// thrown (and status 200 for PostForStatus), so that a caller whose handling
// of the answer failed takes its error path. A missing callback is skipped.
class BackendHelper {
public:
    using Callback = std::function<void(const std::string&)>;
    // The error of a request that tells answers apart: the status (0 when no
    // answer came) and the body or the failure's message.
    using StatusCallback = std::function<void(long status, const std::string& text)>;

    static constexpr const char* LocationPath = "/api/v1/location";
    static constexpr const char* EventPath = "/api/v1/event";

    // Start-up hook before the first scene: reads the settings and builds the
    // client. Get and Post build it on first use as well.
    static void Init();
    static void Get(const std::string& url, Callback successCallback, Callback errorCallback);
    static void Post(const std::string& url, const std::string& jsonData, Callback successCallback,
                     Callback errorCallback);
    // Post whose error callback also gets the status, for callers that treat
    // a refused payload otherwise than an unreachable backend.
    static void PostForStatus(const std::string& url, const std::string& jsonData, Callback successCallback,
                              StatusCallback errorCallback);

    // The backend's base address followed by path, e.g. GetBackendUrl(EventPath).
    static std::string GetBackendUrl(const std::string& path = "");
    // The content server's base address (no trailing slash).
    static std::string GetContentUrl();
};

}  // namespace quorlin
