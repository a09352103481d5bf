/*
 * Serves configuration values in two steps, so that a download does not change them in the middle
 * of use. FetchAsync downloads a JSON document and parks its values in the fetched field;
 * ActivateAsync moves them into the active set, which GetValue reads, and writes that set to a
 * file. A later run starts from the file until it activates something newer. Errors travel as text
 * through the callbacks, where an empty text means success.
 */
#include "sdk/RemoteConfig/RemoteConfigService.h"

#include <fmt/format.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/Clock.h"
#include "engine/JsonReader.h"
#include "engine/Log.h"
#include "engine/MainThreadDispatcher.h"
#include "engine/Paths.h"
#include "engine/Statics.h"
#include "engine/WebRequest.h"
#include "sdk/Analytics/AnalyticsService.h"

namespace sdk {
namespace {
using Values = std::map<std::string, std::string>;

// The field fetched holds values only between a good download and the next activation; another
// download in between replaces them. The field active is empty until Active() fills it, so other
// code reaches it through that function.
struct State {
    RemoteConfigSettings settings;
    std::string url;
    std::string fetchFailure;
    int fetchCount = 0;
    std::optional<double> lastFetch;  // real time since start of the last successful fetch
    std::optional<Values> fetched;    // fetched and not yet activated
    std::optional<Values> active;     // loaded from the file on first use
};
State& S() { return engine::StaticState<State>::Get(); }

std::filesystem::path ActiveFile() { return engine::Paths::DataDir() / "remote_config" / "active.json"; }

nlohmann::json ToJson(const Values& values) {
    // Starting from an object makes an empty set come out as {} and not null, which ReadDocument
    // would reject.
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : values) doc[key] = value;
    return doc;
}

// The document's members as texts; none when it is not a JSON object.
std::optional<Values> ReadDocument(const std::string& text, std::string& error) {
    const auto doc = engine::JsonReader::Parse(text, error);
    if (!doc) return std::nullopt;
    if (!doc->is_object()) {
        error = "the configuration document is not a JSON object";
        return std::nullopt;
    }
    Values values;
    // Strings are taken without their quotes and other values as JSON text: "abc" gives abc, 5
    // gives 5, true gives true. A nested object becomes one text under its top-level key. Since
    // ToJson writes each as a string, the kept file reads back to the same texts.
    for (const auto& [key, value] : doc->items())
        values[key] = value.is_string() ? value.get<std::string>() : value.dump();
    return values;
}

// The values activated last, in this run or an earlier one.
Values& Active() {
    State& s = S();
    if (s.active) return *s.active;
    // Settled as empty before the file is opened, so a missing or unreadable file counts as no
    // values and is not tried again in this run.
    s.active = Values{};
    std::ifstream in(ActiveFile());
    if (!in) return *s.active;
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    if (auto values = ReadDocument(text.str(), error))
        *s.active = std::move(*values);
    else
        engine::Log::Warning("[remote config service] the kept values do not read: " + error);
    return *s.active;
}

// Posts the callback for the exits of FetchAsync that send no request, so the caller is not called
// back from within its own call.
void Complete(std::function<void(const std::string&)> onComplete, std::string error) {
    engine::MainThreadDispatcher::Post([onComplete = std::move(onComplete), error = std::move(error)] {
        if (onComplete) onComplete(error);
    });
}
}  // namespace

bool RemoteConfigService::HasDefaultInstance() { return AnalyticsService::HasDefaultApp(); }

void RemoteConfigService::SetConfigSettings(const RemoteConfigSettings& settings) { S().settings = settings; }
const RemoteConfigSettings& RemoteConfigService::ConfigSettings() { return S().settings; }

void RemoteConfigService::FetchAsync(uint64_t cacheExpirationMs,
                                     std::function<void(const std::string& error)> onComplete) {
    State& s = S();
    if (!HasDefaultInstance()) return Complete(std::move(onComplete), "the default app does not exist");
    const double now = engine::Clock::RealtimeSinceStartup();
    // The longer of the two times holds: with an expiration of 0 ms and a minimum interval of
    // 60000 ms, a document counts as fresh for 60 seconds.
    const double freshFor =
        static_cast<double>(std::max<uint64_t>(cacheExpirationMs, s.settings.MinimumFetchIntervalInMilliseconds)) /
        1000.0;
    // A fresh document answers as success without a download or a count. This comes before the
    // steered failure, which therefore shows only once the time has run out.
    if (s.lastFetch && now - *s.lastFetch < freshFor) return Complete(std::move(onComplete), "");
    // Counts attempts that get past the freshness check, including those that end in the steered
    // failure or lack an address.
    s.fetchCount++;
    if (!s.fetchFailure.empty()) return Complete(std::move(onComplete), s.fetchFailure);
    if (s.url.empty()) return Complete(std::move(onComplete), "no address to fetch the configuration from");
    engine::HttpRequest request;
    request.Url = s.url;
    request.Timeout = std::chrono::milliseconds(s.settings.FetchTimeoutInMilliseconds);
    engine::WebRequest::Send(std::move(request), [onComplete = std::move(onComplete)](const engine::HttpResponse& r) {
        // Both failure exits leave fetched and lastFetch alone: values waiting from an earlier
        // download can still be activated, and the next try is not held back by this one.
        if (!engine::WebRequest::Succeeded(r)) {
            if (onComplete) onComplete("fetch failed: " + engine::WebRequest::ErrorText(r));
            return;
        }
        std::string error;
        auto values = ReadDocument(r.Body, error);
        if (!values) {
            if (onComplete) onComplete("fetch failed: " + error);
            return;
        }
        S().fetched = std::move(values);
        // Freshness counts from the arrival of a readable document, not from the sending of the
        // request.
        S().lastFetch = engine::Clock::RealtimeSinceStartup();
        if (onComplete) onComplete("");
    });
}

void RemoteConfigService::ActivateAsync(std::function<void(bool activated)> onComplete) {
    State& s = S();
    bool activated = false;
    if (s.fetched) {
        // The whole set is replaced, not merged: a key missing from the new document is gone
        // afterwards.
        Active() = std::move(*s.fetched);
        // Moving out of an optional leaves it engaged, so without the reset the next activation
        // would put a moved-from map in place of the active values.
        s.fetched.reset();
        activated = true;
        std::error_code ec;
        std::filesystem::create_directories(ActiveFile().parent_path(), ec);
        std::ofstream out(ActiveFile(), std::ios::trunc);
        out << ToJson(Active()).dump();
        // The new values still serve this run, and the callback still reports true; only keeping
        // them for later runs has failed.
        if (!out) engine::Log::Warning("[remote config service] the active values could not be kept");
    }
    // Reports false when no new values were waiting, in which case the active ones stay as they
    // were.
    engine::MainThreadDispatcher::Post([onComplete = std::move(onComplete), activated] {
        if (onComplete) onComplete(activated);
    });
}

std::string RemoteConfigService::GetValue(const std::string& key) {
    const Values& values = Active();
    auto it = values.find(key);
    // An unknown key and a key with an empty text give the same result; ActiveValues() tells them
    // apart.
    return it == values.end() ? std::string() : it->second;
}

void RemoteConfigService::SetDocumentUrl(const std::string& url) { S().url = url; }
const std::string& RemoteConfigService::DocumentUrl() { return S().url; }
// An empty message lifts the steered failure, and fetches go out again.
void RemoteConfigService::SetFetchFailure(const std::string& message) { S().fetchFailure = message; }
int RemoteConfigService::FetchCount() { return S().fetchCount; }
std::map<std::string, std::string> RemoteConfigService::ActiveValues() { return Active(); }

}  // namespace sdk
