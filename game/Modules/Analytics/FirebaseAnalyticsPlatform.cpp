/*
 * Queues events in memory, mirrors the queue to a file and logs it to Firebase in batches.
 * SendEvent only appends; Update starts SendBatch once the interval has passed, and batches leave
 * the queue only after the dependency check has succeeded. Changes set a flag that the
 * end-of-frame handler turns into one file write. Initialize starts the check and loads what the
 * last run left behind, so events survive a restart. The user id is kept here until Firebase is
 * ready for it.
 */
#include "game/Modules/Analytics/FirebaseAnalyticsPlatform.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/JsonReader.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "game/Modules/Analytics/Analytics.h"
#include "game/Modules/Utility/Initializer/Initializer.h"
#include "sdk/CrashReporter/CrashReporter.h"

namespace quorlin {
namespace fs = std::filesystem;
namespace {
using Json = nlohmann::json;
using sdk::AnalyticsParameter;

// The key of a value records its type, so it reads back unchanged: an integer 3 is written as
// "long": 3, a double as "double": 3.0 and the rest as "string". FromJson relies on these keys.
Json ToJson(const std::vector<FirebaseAnalyticsPlatform::PendingEvent>& events) {
    Json list = Json::array();
    for (const auto& event : events) {
        Json parameters = Json::array();
        for (const auto& p : event.Parameters) {
            Json entry = {{"name", p.Name}};
            if (const auto* i = std::get_if<int64_t>(&p.Value))
                entry["long"] = *i;
            else if (const auto* d = std::get_if<double>(&p.Value))
                entry["double"] = *d;
            else
                entry["string"] = std::get<std::string>(p.Value);
            parameters.push_back(std::move(entry));
        }
        list.push_back({{"name", event.Name}, {"parameters", std::move(parameters)}});
    }
    return {{"events", std::move(list)}};
}

// The file's events; an entry that does not read is skipped. Throws with a
// message when the file holds no list at all.
std::vector<FirebaseAnalyticsPlatform::PendingEvent> FromJson(const Json& doc) {
    if (!doc.is_object() || !doc.contains("events") || !doc["events"].is_array())
        throw std::runtime_error("the file holds no event list");
    std::vector<FirebaseAnalyticsPlatform::PendingEvent> events;
    for (const auto& e : doc["events"]) {
        if (!e.is_object() || !e.contains("name") || !e["name"].is_string()) continue;
        FirebaseAnalyticsPlatform::PendingEvent event{e["name"].get<std::string>(), {}};
        // One unreadable parameter drops the whole event, so that it is not sent incomplete. The
        // breaks below leave only the parameter loop; the next event is still read.
        bool readable = true;
        // An event without a parameter list is kept, with no parameters.
        if (e.contains("parameters") && e["parameters"].is_array()) {
            for (const auto& p : e["parameters"]) {
                if (!p.is_object() || !p.contains("name") || !p["name"].is_string()) {
                    readable = false;
                    break;
                }
                AnalyticsParameter parameter{p["name"].get<std::string>(), std::string()};
                if (p.contains("long") && p["long"].is_number_integer())
                    parameter.Value = p["long"].get<int64_t>();
                else if (p.contains("double") && p["double"].is_number())
                    parameter.Value = p["double"].get<double>();
                else if (p.contains("string") && p["string"].is_string())
                    parameter.Value = p["string"].get<std::string>();
                else {
                    readable = false;
                    break;
                }
                event.Parameters.push_back(std::move(parameter));
            }
        }
        if (readable) events.push_back(std::move(event));
    }
    return events;
}
}  // namespace

void FirebaseAnalyticsPlatform::AddSelf() {
    // Owned by a shared_ptr from the start, which weak_from_this in Initialize needs. The same
    // object serves as event destination and as start-up item.
    auto platform = std::make_shared<FirebaseAnalyticsPlatform>();
    Analytics::AddPlatform(platform);
    Initializer::AddToInitializables(InitializableItem(InitializableType::Firebase, InitializableType::None, platform,
                                                       InitializationMode::HoldLoadingScreen));
}

fs::path FirebaseAnalyticsPlatform::PendingFilePath() { return engine::Paths::PersistentDataPath() / PendingFileName; }

std::vector<AnalyticsParameter> FirebaseAnalyticsPlatform::ConvertParameters(const ParameterDictionary& parameters) {
    std::vector<AnalyticsParameter> converted;
    converted.reserve(parameters.Count());
    for (const auto& [key, value] : parameters) {
        // Only values that are exactly 64-bit integers or doubles keep their
        // type; 32-bit integers, floats, bools, enums and time spans are texts.
        if (const int64_t* l = value.TryGet<int64_t>())
            converted.push_back({key, *l});
        else if (const double* d = value.TryGet<double>())
            converted.push_back({key, *d});
        else
            converted.push_back({key, value.ToString()});
    }
    return converted;
}

FirebaseAnalyticsPlatform::FirebaseAnalyticsPlatform() {
    // However many events a frame brings, the file is written once at its end. Before the list is
    // loaded nothing is written, as that would replace the last run's events with this run's.
    _endOfFrame = engine::Application::Phase(engine::FramePhase::EndOfFrame).Subscribe([this] {
        if (_changed && _listLoaded) SaveEventList();
    });
}

FirebaseAnalyticsPlatform::~FirebaseAnalyticsPlatform() = default;

void FirebaseAnalyticsPlatform::Initialize(std::function<void(InitializableType)> callback) {
    _callback = std::move(callback);
    // The answer may come later. The weak pointer lets the object go in the meantime, and the
    // answer is then dropped.
    sdk::AnalyticsService::CheckAndFixDependenciesAsync([weak = weak_from_this()](sdk::DependencyStatus status) {
        if (auto self = weak.lock()) self->OnDependencyCheck(status);
    });
    _sendInterval = _initialSendInterval = SendIntervalSeconds;
    // Does not wait for the check: loaded events stay in the queue until Firebase is ready.
    LoadEventList();
}

void FirebaseAnalyticsPlatform::OnDependencyCheck(sdk::DependencyStatus status) {
    if (status == sdk::DependencyStatus::Available) {
        engine::Log::Info("[analytics] Firebase app created");
        _isFirebaseInitialized = true;
        // Catches up on an id that SetUserId received before Firebase was ready; empty means none
        // has come yet.
        if (!_userId.empty()) {
            sdk::AnalyticsService::SetUserId(_userId);
            sdk::CrashReporter::SetUserId(_userId);
        }
    } else {
        engine::Log::Error(fmt::format("[analytics] Could not resolve all Firebase dependencies: {}",
                                       sdk::DependencyStatusName(status)));
    }
    sdk::AnalyticsService::SetUserProperty("environment", "prod");
    // Runs after a failed check too, so start-up goes on without Firebase while events keep
    // collecting in the queue and its file.
    if (auto callback = std::exchange(_callback, nullptr)) callback(InitializableType::Firebase);
}

void FirebaseAnalyticsPlatform::LoadEventList() {
    // Set before the file is opened, so that a missing or unreadable file does not block later
    // saves.
    _listLoaded = true;
    std::ifstream in(PendingFilePath());
    if (!in) {
        engine::Log::Warning("[analytics] LoadEventList: no pending-event file " + PendingFilePath().string());
        return;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::vector<PendingEvent> fromFile;
    try {
        std::string error;
        // A long outage may leave many events waiting; the file is ours, so
        // the cap is generous.
        const auto doc = engine::JsonReader::Parse(text.str(), error, {64u << 20, 8});
        // Thrown so that broken JSON and a wrong layout end in the same warning. This run's events
        // stay queued, and the next save replaces the unreadable file.
        if (!doc) throw std::runtime_error("the file is not JSON: " + error);
        fromFile = FromJson(*doc);
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("[analytics] LoadEventList: ") + e.what());
        return;
    }
    // The last run's events waited longer: they go first.
    _eventList.insert(_eventList.begin(), std::make_move_iterator(fromFile.begin()),
                      std::make_move_iterator(fromFile.end()));
    // The file now lacks the events this run queued before loading, so the merged list has to be
    // written.
    MarkChanged();
}

void FirebaseAnalyticsPlatform::SaveEventList() {
    _changed = false;
    const fs::path file = PendingFilePath();
    // Put beside the target, so the rename stays within one directory and swaps the file in one
    // step.
    const fs::path temporary = fs::path(file).concat(".tmp");
    {
        // The block ends the stream's life before the rename, so the contents are flushed and the
        // file is closed when it takes the final name.
        std::ofstream out(temporary, std::ios::trunc);
        out << ToJson(_eventList).dump();
        if (!out) {
            engine::Log::Error("[analytics] Event List Save Error: cannot write " + temporary.string());
            return;
        }
    }
    // A kill in the middle of a write leaves the last complete list in place.
    std::error_code ec;
    fs::rename(temporary, file, ec);
    if (ec) engine::Log::Error("[analytics] Event List Save Error: " + ec.message());
}

void FirebaseAnalyticsPlatform::Save() { SaveEventList(); }

void FirebaseAnalyticsPlatform::MarkChanged() { _changed = true; }

void FirebaseAnalyticsPlatform::SendEvent(const std::string& eventName, const ParameterDictionary& parameters,
                                          const ParameterDictionary&) {
    // Converted right away, so the queue holds plain values and does not depend on the caller's
    // map. The custom parameters are not used here.
    _eventList.push_back({eventName, ConvertParameters(parameters)});
    MarkChanged();
}

void FirebaseAnalyticsPlatform::Update(float) {
    if (_eventList.empty() || _isWebRequestRunning) return;
    // Measured by real time, not by the frame time passed in. With an interval of 5 seconds and a
    // last attempt at 100, the next one comes in the first frame after 105.
    if (!(_lastSend < engine::Clock::RealtimeSinceStartup() - _sendInterval)) return;
    SendBatch();
}

void FirebaseAnalyticsPlatform::SendBatch() {
    // Stamped even if Firebase is not ready, so the next attempt comes after a full interval and
    // not in the next frame.
    _lastSend = engine::Clock::RealtimeSinceStartup();
    _isWebRequestRunning = true;
    if (!_isFirebaseInitialized) {
        _isWebRequestRunning = false;
        return;
    }
    const size_t n = std::min(MaxBatch, _eventList.size());
    std::vector<PendingEvent> batch(std::make_move_iterator(_eventList.begin()),
                                    std::make_move_iterator(_eventList.begin() + static_cast<long>(n)));
    // The moved events leave empty shells at the head of the queue; they have to go before
    // anything is put back there.
    _eventList.erase(_eventList.begin(), _eventList.begin() + static_cast<long>(n));
    // Declared outside the try because the handler needs it. If the third of 5 events throws, it
    // is 2: two are done, and the third to fifth go back, including the one that failed.
    size_t logged = 0;
    try {
        for (; logged < batch.size(); ++logged)
            sdk::AnalyticsService::LogEvent(batch[logged].Name, batch[logged].Parameters);
    } catch (const std::exception& e) {
        engine::Log::Error(fmt::format("[analytics] Logging event {} failed: {}", batch[logged].Name, e.what()));
        // What was not logged goes back to the head, in its order, for the next attempt.
        _eventList.insert(_eventList.begin(), std::make_move_iterator(batch.begin() + static_cast<long>(logged)),
                          std::make_move_iterator(batch.end()));
    }
    // The file still lists the events just logged until the end of the frame. If the program is
    // killed before then, they are sent again in the next run.
    MarkChanged();
    _isWebRequestRunning = false;
    _sendInterval = _initialSendInterval;
}

void FirebaseAnalyticsPlatform::DeletePlatformData() {
    // Collection is switched off before the reset, so no new data gathers after it.
    sdk::AnalyticsService::SetAnalyticsCollectionEnabled(false);
    sdk::AnalyticsService::ResetAnalyticsData();
}

void FirebaseAnalyticsPlatform::SetUserId(const std::string& id) {
    // Kept even when it cannot be passed on yet; OnDependencyCheck then delivers it.
    _userId = id;
    if (!_isFirebaseInitialized) return;
    sdk::AnalyticsService::SetUserId(id);
    sdk::CrashReporter::SetUserId(id);
}

void FirebaseAnalyticsPlatform::HandleException(const std::exception& exception) {
    // Only the message text is passed on, not the type of the exception.
    sdk::CrashReporter::RecordException(exception.what());
}

}  // namespace quorlin
