/*
 * Sends GET and POST requests through one shared HTTP client and sorts each answer into a success
 * or an error callback. Client() loads the settings and builds the client on first use, and both
 * stay in State for the later calls. The three request methods differ only in what they hand to
 * Send, which holds all the handling of answers. The address getters call Client() first, because
 * the settings are empty until it has run.
 */
#include "game/Modules/Utility/Backend/BackendHelper.h"

#include <memory>

#include "engine/HttpClient.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "game/Modules/Utility/Backend/BackendSettings.h"

namespace quorlin {
namespace fs = std::filesystem;
namespace {

// Both members are filled together by Client(); a set client is the sign that settings has been
// loaded.
struct State {
    BackendSettings settings;
    std::unique_ptr<engine::HttpClient> client;
};
State& S() { return engine::StaticState<State>::Get(); }

// The checks below only log: a wrong address or a missing certificate file does not stop the
// client from being built, and the trouble then shows in the requests.
engine::HttpClient& Client() {
    State& s = S();
    if (s.client) return *s.client;
    s.settings = BackendSettings::Load();
    const BackendSettings& settings = s.settings;
    if (settings.BackendUrl.rfind("https://", 0) != 0)
        engine::Log::Error("[BackendHelper] the backend address must be an https address: " + settings.BackendUrl);
    // With an error code the file checks report a failure as false instead of throwing, so an
    // unreadable path is logged like a missing file.
    std::error_code ec;
    if (settings.ClientCertFile.empty())
        engine::Log::Error(
            "[BackendHelper] no client certificate is set (\"client_cert\" in settings.json or "
            "QUORLIN_CLIENT_CERT); the backend will refuse the program");
    else if (!fs::is_regular_file(settings.ClientCertFile, ec))
        engine::Log::Error("[BackendHelper] the client certificate file does not exist: " + settings.ClientCertFile);
    if (!settings.CaFile.empty() && !fs::is_regular_file(settings.CaFile, ec))
        engine::Log::Error("[BackendHelper] the backend CA file does not exist: " + settings.CaFile);

    // Assigned last, so if building the client throws, the next call starts again from loading the
    // settings.
    s.client = std::make_unique<engine::HttpClient>(settings.HttpSettings());
    return *s.client;
}

// Runs a callback that must not take the frame's dispatcher down with it.
void RunGuarded(const BackendHelper::StatusCallback& callback, long status, const std::string& text, const char* what) {
    try {
        if (callback) callback(status, text);
    } catch (const std::exception& e) {
        engine::Log::Exception(e, std::string("[BackendHelper] ") + what + " error callback");
    } catch (...) {
        engine::Log::Error(std::string("[BackendHelper] ") + what + " error callback threw");
    }
}

void Send(engine::HttpRequest request, const char* what, BackendHelper::Callback successCallback,
          BackendHelper::StatusCallback errorCallback) {
    // what is captured as a bare pointer and read when the answer arrives, so it must outlive the
    // request; the callers pass string literals.
    Client().Send(std::move(request), [what, success = std::move(successCallback),
                                       error = std::move(errorCallback)](const engine::HttpResponse& response) {
        const std::string prefix(what);
        if (!response.Received) {
            RunGuarded(error, 0, response.Error, what);
            engine::Log::Error(prefix + " Request error: " + response.Error);
            return;
        }
        // Other 2xx answers count as errors too: a 204 reaches the error callback with its body as
        // the text.
        if (response.Status != 200) {
            RunGuarded(error, response.Status, response.Body, what);
            engine::Log::Error(prefix + " Request error: " + response.Body);
            return;
        }
        // A caller whose handling of the answer fails gets its error path, so
        // that it can offer a retry instead of waiting for an answer it lost.
        bool failed = true;
        // This text stays in use when the thrown object is not a std::exception and so carries no
        // message.
        std::string failure = "the success callback threw";
        try {
            if (success) success(response.Body);
            // Reached also when there is no success callback, so a request without one does not
            // end in the error path.
            failed = false;
        } catch (const std::exception& e) {
            failure = e.what();
        } catch (...) {
        }
        // Here both callbacks have run for one request, so an error callback must cope with work
        // that the success callback had done before it threw.
        if (failed) {
            RunGuarded(error, response.Status, failure, what);
            engine::Log::Error(prefix + " Request error: " + failure);
            return;
        }
        engine::Log::Info(prefix + " Response: " + response.Body);
    });
}

// An empty callback stays empty instead of being wrapped: the wrapper would pass RunGuarded's
// check and then throw on calling the empty function inside.
BackendHelper::StatusCallback WithoutStatus(BackendHelper::Callback callback) {
    if (!callback) return nullptr;
    return [callback = std::move(callback)](long, const std::string& text) { callback(text); };
}

}  // namespace

void BackendHelper::Init() { Client(); }

void BackendHelper::Get(const std::string& url, Callback successCallback, Callback errorCallback) {
    Send({engine::HttpMethod::Get, url, "", ""}, "GET", std::move(successCallback),
         WithoutStatus(std::move(errorCallback)));
}

void BackendHelper::Post(const std::string& url, const std::string& jsonData, Callback successCallback,
                         Callback errorCallback) {
    Send({engine::HttpMethod::Post, url, jsonData, "application/json"}, "POST", std::move(successCallback),
         WithoutStatus(std::move(errorCallback)));
}

void BackendHelper::PostForStatus(const std::string& url, const std::string& jsonData, Callback successCallback,
                                  StatusCallback errorCallback) {
    Send({engine::HttpMethod::Post, url, jsonData, "application/json"}, "POST", std::move(successCallback),
         std::move(errorCallback));
}

// The path is appended as it is and needs its own leading slash, as in EventPath, because the base
// address is stored without a trailing one.
std::string BackendHelper::GetBackendUrl(const std::string& path) {
    Client();
    return S().settings.BackendUrl + path;
}

std::string BackendHelper::GetContentUrl() {
    Client();
    return S().settings.ContentUrl;
}

}  // namespace quorlin
