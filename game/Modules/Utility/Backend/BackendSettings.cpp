/*
 * Builds the backend settings in layers, where a later source overrides an earlier one: built-in
 * defaults, then the settings file, then environment variables. Two tables tie each JSON key and
 * variable name to the member it fills, so ReadFile and ReadEnvironment loop over the same
 * entries. A value that is refused leaves the member as the earlier layer set it. Load tidies the
 * addresses only after all layers are in, and HttpSettings passes the connection part on to the
 * HTTP client.
 */
#include "game/Modules/Utility/Backend/BackendSettings.h"

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/JsonReader.h"
#include "engine/Log.h"
#include "engine/Paths.h"

namespace quorlin {
namespace fs = std::filesystem;
namespace {

constexpr const char* kFileName = "settings.json";
constexpr const char* kDefaultBackendUrl = "https://127.0.0.1:8443";

// One text setting; a new one needs only a member and a row in kFields. isPath matters for values
// from the file alone.
struct Field {
    const char* key;
    const char* env;
    std::string BackendSettings::*member;
    bool isPath;
};

constexpr Field kFields[] = {
    {"backend_url", "QUORLIN_BACKEND_URL", &BackendSettings::BackendUrl, false},
    {"content_url", "QUORLIN_CONTENT_URL", &BackendSettings::ContentUrl, false},
    {"backend_ca", "QUORLIN_BACKEND_CA", &BackendSettings::CaFile, true},
    {"client_cert", "QUORLIN_CLIENT_CERT", &BackendSettings::ClientCertFile, true},
    {"client_cert_password", "QUORLIN_CLIENT_CERT_PASSWORD", &BackendSettings::ClientCertPassword, false},
};

struct TimeoutField {
    const char* key;
    const char* env;
    std::chrono::milliseconds BackendSettings::*member;
};

constexpr TimeoutField kTimeouts[] = {
    {"connect_timeout_ms", "QUORLIN_BACKEND_CONNECT_TIMEOUT_MS", &BackendSettings::ConnectTimeout},
    {"request_timeout_ms", "QUORLIN_BACKEND_REQUEST_TIMEOUT_MS", &BackendSettings::RequestTimeout},
};

// 600000 ms. The message in SetTimeout spells this number out, so the two must change together.
constexpr int64_t kMaxTimeoutMs = 10 * 60 * 1000;

// The one range check for both sources. On a refused value the member is not touched: with 5000
// from the file and 0 from the environment, 5000 stays.
bool SetTimeout(BackendSettings& settings, const TimeoutField& field, int64_t ms, const std::string& source) {
    if (ms <= 0 || ms > kMaxTimeoutMs) {
        engine::Log::Error(std::string("[BackendSettings] ") + field.key + " from " + source +
                           " must be 1 to 600000 milliseconds; ignored");
        return false;
    }
    settings.*field.member = std::chrono::milliseconds(ms);
    return true;
}

void ReadFile(BackendSettings& settings) {
    const fs::path dir = engine::Paths::DataDir();
    const fs::path file = dir / kFileName;
    std::error_code ec;
    // Having no settings file is a normal case and is not logged.
    if (!fs::exists(file, ec)) return;
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    const auto doc = in ? engine::JsonReader::Parse(text.str(), error, {64u << 10, 8}) : std::nullopt;
    if (!doc || !doc->is_object()) {
        engine::Log::Error("[BackendSettings] " + file.string() + " is not a JSON object; using the defaults");
        return;
    }
    for (const Field& field : kFields) {
        // A new reader for each field, so that one value of the wrong type costs only that field.
        engine::JsonReader read;
        std::optional<std::string> value;
        if (!read.Optional(*doc, field.key, value)) {
            // The value itself is not shown: it may be the password.
            engine::Log::Error(std::string("[BackendSettings] \"") + field.key + "\" in " + file.string() +
                               " must be a text; ignored");
            continue;
        }
        if (!value) continue;
        // An empty path must stay empty: joined to the folder it would become the folder's own
        // path and no longer count as "not set". An absolute path is kept as given.
        if (field.isPath && !value->empty() && fs::path(*value).is_relative()) *value = (dir / *value).string();
        settings.*field.member = std::move(*value);
    }
    for (const TimeoutField& field : kTimeouts) {
        engine::JsonReader read;
        std::optional<int64_t> ms;
        if (!read.Optional(*doc, field.key, ms)) {
            engine::Log::Error(std::string("[BackendSettings] \"") + field.key + "\" in " + file.string() +
                               " must be a whole number of milliseconds; ignored");
            continue;
        }
        if (ms) SetTimeout(settings, field, *ms, file.string());
    }
}

void ReadEnvironment(BackendSettings& settings) {
    for (const Field& field : kFields) {
        // A variable that is set but empty counts as not set, whereas an empty text in the file
        // does replace the default. Paths from here are not joined to the data folder.
        if (const char* value = std::getenv(field.env); value && *value) settings.*field.member = value;
    }
    for (const TimeoutField& field : kTimeouts) {
        const char* value = std::getenv(field.env);
        if (!value || !*value) continue;
        const std::string_view text(value);
        int64_t ms = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), ms);
        // The whole text must be a number: "30s" parses as 30 but leaves the "s" over. Such input
        // becomes 0, which SetTimeout refuses and logs like any other value out of range.
        if (ec != std::errc() || end != text.data() + text.size()) ms = 0;
        SetTimeout(settings, field, ms, field.env);
    }
}

void TrimSlashes(std::string& url) {
    while (!url.empty() && url.back() == '/') url.pop_back();
}

}  // namespace

BackendSettings BackendSettings::Load() {
    BackendSettings settings;
    settings.BackendUrl = kDefaultBackendUrl;
    ReadFile(settings);
    ReadEnvironment(settings);
    // Trimming comes before the fallback, so a content address of just "/" becomes empty and takes
    // the backend address, which is already trimmed by then.
    TrimSlashes(settings.BackendUrl);
    TrimSlashes(settings.ContentUrl);
    if (settings.ContentUrl.empty()) settings.ContentUrl = settings.BackendUrl;
    return settings;
}

engine::HttpClientSettings BackendSettings::HttpSettings() const {
    engine::HttpClientSettings http;
    http.CaFile = CaFile;
    http.ClientCertFile = ClientCertFile;
    http.ClientCertPassword = ClientCertPassword;
    http.ConnectTimeout = ConnectTimeout;
    // RequestTimeout bounds the request as a whole, while ConnectTimeout is handed over as a limit
    // of its own.
    http.TotalTimeout = RequestTimeout;
    return http;
}

}  // namespace quorlin
