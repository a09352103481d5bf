/*
 * Keeps logged events as one JSON object per line in a file under the data folder, and lets a
 * caller steer how the dependency check and logging behave. A run begins with
 * CheckAndFixDependenciesAsync, which posts its answer to the main thread; an Available answer
 * creates the default app, without which LogEvent throws. LogEvent appends to the file and
 * LoggedEvents parses it back, so events outlive the process, while the user id, properties and
 * switches live in one in-memory State. ToJson and FromJson have to agree on the line format.
 */
#include "sdk/Analytics/AnalyticsService.h"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/JsonReader.h"
#include "engine/Log.h"
#include "engine/MainThreadDispatcher.h"
#include "engine/Paths.h"
#include "engine/Statics.h"

namespace sdk {
namespace {
using Json = nlohmann::json;

struct State {
    DependencyStatus status = DependencyStatus::Available;
    bool hold = false;
    std::vector<std::function<void(DependencyStatus)>> waiting;
    bool app = false;
    bool collection = true;
    std::string userId;
    std::map<std::string, std::string> properties;
    // The message of the failure armed for the next LogEvent; empty means none is armed.
    std::string failNextLog;
};
State& S() { return engine::StaticState<State>::Get(); }

std::filesystem::path EventFile() { return engine::Paths::DataDir() / "analytics_service" / "events.jsonl"; }

// Each value is wrapped under a key naming its type, so the integer 3 becomes {"long":3} and the
// double 3.0 becomes {"double":3.0}, and FromJson restores the same variant alternative. Starting
// from an explicit array makes an event without parameters write [] instead of null.
Json ToJson(const AnalyticsService::LoggedEvent& event) {
    Json parameters = Json::array();
    for (const auto& p : event.Parameters) {
        Json value;
        if (const auto* i = std::get_if<int64_t>(&p.Value))
            value = {{"long", *i}};
        else if (const auto* d = std::get_if<double>(&p.Value))
            value = {{"double", *d}};
        else
            value = {{"string", std::get<std::string>(p.Value)}};
        parameters.push_back({{"name", p.Name}, {"value", value}});
    }
    return {{"name", event.Name}, {"user_id", event.UserId}, {"parameters", parameters}};
}

// A line that does not read (a write cut short by a kill) is skipped.
bool FromJson(const Json& line, AnalyticsService::LoggedEvent& event) {
    // The contains checks must come before the lookups: operator[] on a const Json requires the
    // key to exist.
    if (!line.is_object() || !line.contains("name") || !line["name"].is_string()) return false;
    event.Name = line["name"];
    if (line.contains("user_id") && line["user_id"].is_string()) event.UserId = line["user_id"];
    if (!line.contains("parameters") || !line["parameters"].is_array()) return true;
    for (const auto& p : line["parameters"]) {
        // One malformed parameter rejects the whole event, even though it is already partly
        // filled, so the caller must discard it on false.
        if (!p.is_object() || !p.contains("name") || !p["name"].is_string() || !p.contains("value")) return false;
        const Json& v = p["value"];
        AnalyticsParameter parameter{p["name"], std::string()};
        if (v.contains("long") && v["long"].is_number_integer())
            parameter.Value = v["long"].get<int64_t>();
        else if (v.contains("double") && v["double"].is_number())
            parameter.Value = v["double"].get<double>();
        else if (v.contains("string") && v["string"].is_string())
            parameter.Value = v["string"].get<std::string>();
        else
            return false;
        event.Parameters.push_back(std::move(parameter));
    }
    return true;
}

void Report(std::function<void(DependencyStatus)> onComplete) {
    // The status is fixed here, not when the posted call runs, so a later SetDependencyStatus does
    // not alter an answer already on its way.
    const DependencyStatus status = S().status;
    engine::MainThreadDispatcher::Post([onComplete = std::move(onComplete), status] {
        // The app is made when the check reports, as the phone SDK makes it.
        if (status == DependencyStatus::Available) S().app = true;
        // Runs after the app flag is set, so the callback may log events at once.
        if (onComplete) onComplete(status);
    });
}
}  // namespace

const char* DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
        case DependencyStatus::UnavailableUpdaterequired: return "UnavailableUpdaterequired";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "UnavailableOther";
}

void AnalyticsService::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onComplete) {
    if (S().hold) {
        S().waiting.push_back(std::move(onComplete));
        return;
    }
    Report(std::move(onComplete));
}

bool AnalyticsService::HasDefaultApp() { return S().app; }

void AnalyticsService::SetUserId(const std::string& id) { S().userId = id; }

void AnalyticsService::SetUserProperty(const std::string& name, const std::string& value) {
    S().properties[name] = value;
}

void AnalyticsService::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    State& s = S();
    // The order of checks matters: a missing app throws without using up an armed failure, while
    // an armed failure fires even when collection is off.
    if (!s.app) throw std::logic_error("analytics service: LogEvent before the default app exists");
    if (!s.failNextLog.empty()) {
        const std::string message = std::move(s.failNextLog);
        // Cleared before throwing so that just one call fails; a moved-from string has no
        // guaranteed content.
        s.failNextLog.clear();
        throw std::runtime_error(message);
    }
    if (!s.collection) return;
    std::error_code ec;
    // With an error code this call reports failure without throwing; if the folder is missing,
    // opening the file fails and the check below logs a warning.
    std::filesystem::create_directories(EventFile().parent_path(), ec);
    std::ofstream out(EventFile(), std::ios::app);
    out << ToJson(LoggedEvent{name, parameters, s.userId}).dump() << '\n';
    if (!out) engine::Log::Warning(fmt::format("[analytics service] event {} could not be kept", name));
}

void AnalyticsService::SetAnalyticsCollectionEnabled(bool enabled) { S().collection = enabled; }

void AnalyticsService::ResetAnalyticsData() {
    std::error_code ec;
    // A file that does not exist is no error here. User properties, the collection switch and the
    // default app stay as they were.
    std::filesystem::remove(EventFile(), ec);
    S().userId.clear();
}

void AnalyticsService::SetDependencyStatus(DependencyStatus status) { S().status = status; }

void AnalyticsService::HoldDependencyCheck(bool hold) {
    State& s = S();
    s.hold = hold;
    if (hold) return;
    // The list is emptied before reporting, so each held callback is reported once. Report reads
    // the status now: a check held under Available and released after a change to
    // UnavailableMissing answers UnavailableMissing.
    auto waiting = std::move(s.waiting);
    s.waiting.clear();
    for (auto& onComplete : waiting) Report(std::move(onComplete));
}

void AnalyticsService::FailNextLogEvent(const std::string& message) { S().failNextLog = message; }

std::vector<AnalyticsService::LoggedEvent> AnalyticsService::LoggedEvents() {
    std::vector<LoggedEvent> events;
    std::ifstream in(EventFile());
    for (std::string line; std::getline(in, line);) {
        LoggedEvent event;
        std::string error;
        // A fresh event per line keeps a rejected line's partial data out of the next one. With no
        // file the loop never runs and the result is empty.
        const auto doc = engine::JsonReader::Parse(line, error);
        if (doc && FromJson(*doc, event)) events.push_back(std::move(event));
    }
    return events;
}

std::string AnalyticsService::UserId() { return S().userId; }

std::string AnalyticsService::UserProperty(const std::string& name) {
    // Looks up with find because operator[] would insert the name. An unset property and one set
    // to empty both read as an empty string.
    auto it = S().properties.find(name);
    return it == S().properties.end() ? std::string() : it->second;
}

bool AnalyticsService::CollectionEnabled() { return S().collection; }

}  // namespace sdk
