/*
 * Turns game events into JSON payloads, queues them in a SQLite table and posts them to the
 * backend one by one. SendEvent makes room, builds and stores a row and then starts the sender, so
 * the table is what hands an event from the caller to the ProcessEvents routine. That routine
 * takes the lowest id, posts its payload and deletes the row on a final answer, or waits and tries
 * the same row again. The event order, the run id and the field contributors sit in a State
 * outside the platform object, while the connection, the retry delay and the sender flags belong
 * to the object.
 */
#include "game/Modules/Analytics/ServerAnalyticsPlatform.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Random.h"
#include "engine/Statics.h"
#include "game/Modules/Analytics/Analytics.h"
#include "game/Modules/Analytics/NUBOSystemInfo.h"
#include "game/Modules/Utility/Backend/BackendHelper.h"
#include "game/Modules/Utility/Backend/NuboIdHelper.h"
#include "game/Modules/Utility/Initializer/Initializer.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"
#include "game/Modules/Utility/Version/VersionHelper.h"
#include "game/Modules/Utils/DateTimeUtils.h"

namespace quorlin {
namespace fs = std::filesystem;
namespace {
using Json = nlohmann::ordered_json;

struct State {
    // Raised before it is used, so the first payload built in a run has order 1. The count starts
    // over with the next run, which is why event_id joins it to runId.
    int64_t eventOrder = 0;
    // Drawn once per start: with the event order it names every event of
    // every run apart.
    std::string runId = engine::Random::NewGuid();
    std::set<std::string> ignoreEvents;
    engine::Event<ParameterDictionary&> anyEventParameters;
};
State& S() { return engine::StaticState<State>::Get(); }

// The keys that the payload itself writes; a server-only field may not use them.
constexpr const char* kOwnKeys[] = {
    "event_order",  "user_id",        "event_name",        "event_parameters", "old_event_parameters",
    "app_id",       "app_version",    "level_index",       "local_date",       "platform",
    "attempt_id",   "attempt_number", "device_os_version", "device_model",     "device_brand",
    "build_number", "event_id",       "dropped_events"};

// Gives the fallback both when the key is missing and when its value cannot be read as an integer.
int IntOr(const ParameterDictionary& parameters, const char* key, int fallback) {
    int64_t value = 0;
    if (const ParamValue* v = parameters.TryGet(key); v && v->TryGetInteger(value)) return static_cast<int>(value);
    return fallback;
}

// One prepared statement, finalized with its owner.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) {
        // A failed prepare leaves the statement null, so callers test the object before they bind
        // or step. Finalizing a null statement does nothing, so the destructor needs no test.
        if (sqlite3_prepare_v2(db, sql, -1, &_stmt, nullptr) != SQLITE_OK) _stmt = nullptr;
    }
    ~Statement() { sqlite3_finalize(_stmt); }
    // A copy would finalize the same statement a second time.
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return _stmt; }
    explicit operator bool() const { return _stmt != nullptr; }

private:
    sqlite3_stmt* _stmt = nullptr;
};

// Takes a null db because callers also come here when GetConnection has failed; sqlite3_errmsg
// then has no connection to describe.
void LogSqlError(sqlite3* db, const std::string& what) {
    engine::Log::Error(
        fmt::format("[Server Analytics] Database error while {}: {}", what, db ? sqlite3_errmsg(db) : "no database"));
}

// Runs SQL that takes no parameters and returns no rows to the caller. SQLite allocates the error
// text, so it is released here after logging.
bool Exec(sqlite3* db, const char* sql, const char* what) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    engine::Log::Error(
        fmt::format("[Server Analytics] Database error while {}: {}", what, message ? message : sqlite3_errmsg(db)));
    sqlite3_free(message);
    return false;
}

}  // namespace

// The platform must be owned by a shared_ptr, as it is here: StartSender hands weak_from_this() to
// the sender, and without a shared owner that pointer is empty and the sender ends at once.
void ServerAnalyticsPlatform::AddSelf() {
    auto platform = std::make_shared<ServerAnalyticsPlatform>();
    platform->GetConnection();
    Analytics::AddPlatform(platform);
    Initializer::AddToInitializables(InitializableItem(InitializableType::ServerAnalytics, InitializableType::None,
                                                       platform, InitializationMode::HoldLoadingScreen));
}

engine::Sink<ParameterDictionary&> ServerAnalyticsPlatform::AnyEventParameters() { return S().anyEventParameters; }

ParameterDictionary ServerAnalyticsPlatform::GatherAnyEventParameters() {
    ParameterDictionary fields;
    S().anyEventParameters.Invoke(fields);
    return fields;
}

// An exception and an empty internal path are handled alike: each is logged and leaves root empty,
// which selects the persistent data folder below.
fs::path ServerAnalyticsPlatform::DatabasePath() {
    fs::path root;
    try {
        root = engine::Paths::InternalFilesPath();
        if (root.empty())
            engine::Log::Error(
                "[Server Analytics] The internal files path is empty; the persistent data folder is used instead");
    } catch (const std::exception& e) {
        engine::Log::Exception(e, "[Server Analytics] internal files path");
        engine::Log::Error(
            "[Server Analytics] The internal files path could not be read; the persistent data folder is used instead");
        root.clear();
    }
    if (root.empty()) root = engine::Paths::PersistentDataPath();
    return root / DatabaseName;
}

// A bound below 1 is raised to 1, because TrimToBound keeps _maxRows - 1 rows and that number must
// not be negative. With a bound of 1 each new event replaces the one waiting.
ServerAnalyticsPlatform::ServerAnalyticsPlatform(int maxRows) : _maxRows(maxRows < 1 ? 1 : maxRows) {}
ServerAnalyticsPlatform::~ServerAnalyticsPlatform() {
    // The routine is stopped before the connection closes, so it cannot go on to use the queue of
    // a platform that is being destroyed.
    engine::Routines::Stop(_processEventsCoroutine);
    CloseConnection();
}

void ServerAnalyticsPlatform::Initialize(std::function<void(InitializableType)> callback) {
    // Reports completion at once: there is nothing to wait for, as the database is opened on
    // demand and sending goes on in the background.
    if (callback) callback(InitializableType::ServerAnalytics);
}

sqlite3* ServerAnalyticsPlatform::GetConnection() {
    if (_cachedConnection) return _cachedConnection;
    const std::string path = DatabasePath().string();
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        LogSqlError(db, "opening " + path);
        // SQLite can hand out a handle even when opening fails, and it must be closed all the
        // same. The error text is read first, since it belongs to that handle.
        sqlite3_close(db);
        return nullptr;
    }
    // Waits up to 2000 ms for a lock held by another connection before a statement fails as busy.
    sqlite3_busy_timeout(db, 2000);
    // WAL: a stored row survives a killed process, and another process (a
    // test, a tool) may read the queue while the program writes it.
    if (!Exec(db, "PRAGMA journal_mode=WAL;", "opening the database") ||
        !Exec(db, "PRAGMA synchronous=NORMAL;", "opening the database") ||
        !Exec(db, "CREATE TABLE IF NOT EXISTS analytics_events (id INTEGER PRIMARY KEY AUTOINCREMENT, payload TEXT);",
              "creating the table")) {
        sqlite3_close(db);
        return nullptr;
    }
    _cachedConnection = db;
    return db;
}

void ServerAnalyticsPlatform::CloseConnection() {
    if (_cachedConnection) sqlite3_close(_cachedConnection);
    _cachedConnection = nullptr;
}

// Each call takes a new event order, whether or not the payload is stored afterwards, so an event
// that fails to be stored leaves a gap in the numbers. The keys come out in the order they are
// written, because Json is an ordered type.
std::string ServerAnalyticsPlatform::BuildPayload(const std::string& eventName, const ParameterDictionary& parameters,
                                                  const ParameterDictionary& customParameters) {
    State& s = S();
    const ParameterDictionary serverFields = GatherAnyEventParameters();

    Json custom = Json::object();
    // Custom values are all turned into strings, while the regular parameters below keep their
    // JSON types.
    for (const auto& [key, value] : customParameters) custom[key] = value.ToString();
    Json old = Json::object();
    for (const auto& [key, value] : parameters) old[key] = value.ToJson();
    // Level and attempt come from the event's own parameters when it carries them, and otherwise
    // from the current persisted or level state. An event about an earlier level can thus name
    // that level itself.
    const int levelIndex = IntOr(parameters, "main_level_index",
                                 PersistenceManager::Get(LevelHelper::PersistedTypes::LastStartedMainLevelIndex));
    const ParamValue* attemptIdParameter = parameters.TryGet("attempt_id");
    const Json attemptId = attemptIdParameter ? attemptIdParameter->ToJson() : Json(LevelHelper::GetAttemptId());
    const int attemptNumber = IntOr(parameters, "attempt_count", LevelHelper::GetLevelAttemptNumber());

    const int64_t order = ++s.eventOrder;
    Json payload = Json::object();
    payload["event_order"] = order;
    payload["user_id"] = NuboIdHelper::GetID();
    payload["event_name"] = eventName;
    // dump() makes this a string that holds JSON, not a nested object, so a reader has to parse it
    // a second time. The same goes for old_event_parameters.
    payload["event_parameters"] = custom.dump();
    payload["old_event_parameters"] = old.dump();
    payload["app_id"] = NUBOSystemInfo::ApplicationIdentifier();
    payload["app_version"] = NUBOSystemInfo::ApplicationVersion();
    payload["level_index"] = levelIndex;
    payload["local_date"] = DateTimeUtils::GetSecondsSinceEpochUTC();
    payload["platform"] = NUBOSystemInfo::Platform();
    payload["attempt_id"] = attemptId;
    payload["attempt_number"] = attemptNumber;
    payload["device_os_version"] = NUBOSystemInfo::OperatingSystem();
    payload["device_model"] = NUBOSystemInfo::DeviceModel();
    payload["device_brand"] = NUBOSystemInfo::DeviceBrand();
    payload["build_number"] = VersionHelper::Version();
    // With run id "r", the third payload built in the run gets "r:3". The id is part of the stored
    // text, so every retry of the row repeats it.
    payload["event_id"] = s.runId + ":" + std::to_string(order);
    payload["dropped_events"] = PersistenceManager::Get(PersistedTypes::DroppedEvents);
    for (const auto& [key, value] : serverFields) {
        // Compares text, not pointers: key is a std::string. A clash skips just that field, and
        // the others are still added.
        const bool own = std::any_of(std::begin(kOwnKeys), std::end(kOwnKeys), [&](const char* k) { return key == k; });
        if (own) {
            engine::Log::Warning("[Server Analytics] A server field may not replace the payload's own key " + key);
            continue;
        }
        payload[key] = value.ToJson();
    }
    return payload.dump();
}

void ServerAnalyticsPlatform::SendEvent(const std::string& eventName, const ParameterDictionary& parameters,
                                        const ParameterDictionary& customParameters) {
    // An ignored event leaves before the payload is built, so it uses no event order and does not
    // count as dropped.
    if (S().ignoreEvents.contains(eventName)) return;
    // Room is made first, so the payload already counts what it pushed out.
    const bool open = GetConnection() != nullptr;
    // The order matters: trimming raises the dropped count, and BuildPayload reads that count.
    if (open) TrimToBound();
    if (!open || !Store(BuildPayload(eventName, parameters, customParameters))) {
        // The event is lost; it is counted so the server learns of the gap.
        CountDropped(1);
        return;
    }
    StartSender();
}

// True means the row was inserted. Failures are logged here, but counting the lost event is left
// to SendEvent.
bool ServerAnalyticsPlatform::Store(const std::string& payload) {
    sqlite3* db = GetConnection();
    if (!db) return false;
    Statement insert(db, "INSERT INTO analytics_events (payload) VALUES (@payload);");
    if (!insert) {
        LogSqlError(db, "storing an event");
        return false;
    }
    // SQLITE_STATIC makes SQLite use the caller's buffer without a copy. This holds because
    // payload outlives the statement, which is finalized when this function returns.
    sqlite3_bind_text(insert.get(), sqlite3_bind_parameter_index(insert.get(), "@payload"), payload.data(),
                      static_cast<int>(payload.size()), SQLITE_STATIC);
    if (sqlite3_step(insert.get()) != SQLITE_DONE) {
        LogSqlError(db, "storing an event");
        return false;
    }
    return true;
}

// Makes room for one more row. Ids only grow and rows leave oldest first
// (sent, refused or trimmed), so the ids waiting are one unbroken span and
// the span is the row count. Both steps look only at the ends of the id
// order: MIN and MAX are asked for apart (together in one query SQLite scans
// the whole table), and the oldest rows go by an id range, never by an
// offset that steps through every row. Either scan would read the whole
// queue, up to 10 000 payloads, for each new event during an outage.
void ServerAnalyticsPlatform::TrimToBound() {
    sqlite3* db = GetConnection();
    Statement span(db,
                   "SELECT IFNULL((SELECT MAX(id) FROM analytics_events) - (SELECT MIN(id) FROM analytics_events) + 1, "
                   "0);");
    if (!span || sqlite3_step(span.get()) != SQLITE_ROW) return LogSqlError(db, "counting the events");
    // The span is compared with "less than" because one more row is about to come. With a bound of
    // 10 and ids 5 to 14 the span is 10, so trimming goes on and deletes ids up to 14 - 9 = 5.
    // Nine rows remain, and the insert makes ten again.
    if (sqlite3_column_int64(span.get(), 0) < _maxRows) return;
    Statement trim(db, "DELETE FROM analytics_events WHERE id <= (SELECT MAX(id) FROM analytics_events) - @keep;");
    if (!trim) return LogSqlError(db, "dropping the oldest events");
    sqlite3_bind_int(trim.get(), sqlite3_bind_parameter_index(trim.get(), "@keep"), _maxRows - 1);
    if (sqlite3_step(trim.get()) != SQLITE_DONE) return LogSqlError(db, "dropping the oldest events");
    if (const int dropped = sqlite3_changes(db); dropped > 0) {
        engine::Log::Warning(
            fmt::format("[Server Analytics] {} events waiting: the oldest {} dropped", _maxRows, dropped));
        CountDropped(dropped);
    }
}

// An empty result has two meanings, told apart by failed: false means the queue is empty and the
// sender may stop, true means the read went wrong and should be retried.
std::optional<ServerAnalyticsPlatform::Row> ServerAnalyticsPlatform::NextRow(bool& failed) {
    failed = false;
    sqlite3* db = GetConnection();
    Statement next(db, "SELECT * FROM analytics_events ORDER BY id ASC LIMIT 1");
    if (!next) {
        failed = true;
        LogSqlError(db, "reading the next event");
        return std::nullopt;
    }
    const int step = sqlite3_step(next.get());
    if (step == SQLITE_DONE) return std::nullopt;
    if (step != SQLITE_ROW) {
        failed = true;
        LogSqlError(db, "reading the next event");
        return std::nullopt;
    }
    Row row;
    row.id = sqlite3_column_int64(next.get(), 0);
    // The text belongs to the statement and is gone once that is finalized, so it is copied into
    // the row. A NULL payload leaves the string empty, which ProcessEvents handles.
    if (const auto* text = sqlite3_column_text(next.get(), 1)) row.payload = reinterpret_cast<const char*>(text);
    return row;
}

// Deleting an id that is already gone changes nothing and is no error, which can happen when the
// table was trimmed or emptied during the post. AUTOINCREMENT never gives an old id to a new row,
// so a late delete cannot hit a newer event.
void ServerAnalyticsPlatform::DeleteRow(int64_t id) {
    sqlite3* db = GetConnection();
    Statement sent(db, "DELETE FROM analytics_events WHERE id = @id");
    if (!sent) return LogSqlError(db, "deleting a sent event");
    sqlite3_bind_int64(sent.get(), sqlite3_bind_parameter_index(sent.get(), "@id"), id);
    if (sqlite3_step(sent.get()) != SQLITE_DONE) LogSqlError(db, "deleting a sent event");
}

// Adds to the persisted total, which is never reset here, so dropped_events is a running sum and
// not the losses since the last payload.
void ServerAnalyticsPlatform::CountDropped(int count) {
    const int total = PersistenceManager::Get(PersistedTypes::DroppedEvents);
    PersistenceManager::Set(PersistedTypes::DroppedEvents, total + count);
}

// Returns 0 on a database error too, so 0 alone does not prove that the queue is empty.
int ServerAnalyticsPlatform::PendingRowCount() {
    sqlite3* db = GetConnection();
    Statement count(db, "SELECT COUNT(*) FROM analytics_events;");
    if (!count || sqlite3_step(count.get()) != SQLITE_ROW) {
        LogSqlError(db, "counting the events");
        return 0;
    }
    return sqlite3_column_int(count.get(), 0);
}

ServerAnalyticsPlatform::SenderState ServerAnalyticsPlatform::GetSenderState() const {
    if (!engine::Routines::IsRunning(_processEventsCoroutine)) return SenderState::Idle;
    // A running sender that is not waiting for an answer counts as backing off, since those are
    // its two long waits.
    return _posting ? SenderState::Posting : SenderState::BackingOff;
}

// Empties the queue but leaves the dropped count and the event order as they are. A post already
// under way is not cancelled.
void ServerAnalyticsPlatform::DeletePlatformData() {
    if (sqlite3* db = GetConnection()) Exec(db, "DELETE FROM analytics_events", "deleting every event");
}

void ServerAnalyticsPlatform::HandleException(const std::exception& exception) {
    engine::Log::Error(std::string("[Server Analytics] Exception: ") + exception.what());
}

void ServerAnalyticsPlatform::StartSender() {
    // Both tests are needed: the flag alone would stay true if the routine had been stopped from
    // outside, and then no sender would start again. A new event does not cut short a back-off
    // that is running.
    if (_isProcessingEvents && engine::Routines::IsRunning(_processEventsCoroutine)) return;
    _isProcessingEvents = true;
    // On the core's component, which outlives every scene.
    _processEventsCoroutine = Analytics::Instance().StartRoutine(ProcessEvents(weak_from_this()));
}

// Static and given a weak pointer, so that a waiting sender does not keep the platform alive. The
// strong pointer is taken anew after each wait and released before the next.
engine::Routine ServerAnalyticsPlatform::ProcessEvents(std::weak_ptr<ServerAnalyticsPlatform> weak) {
    for (;;) {
        auto self = weak.lock();
        if (!self || !self->_isProcessingEvents) break;
        bool failed = false;
        std::optional<Row> row = self->NextRow(failed);
        if (!row && !failed) {
            self->_isProcessingEvents = false;
            break;
        }
        // Shared with the callbacks, so an answer that arrives after the routine has ended still
        // writes to valid memory. A failed read starts as Failed, skips the post and goes straight
        // to the back-off.
        auto outcome = std::make_shared<PostOutcome>(failed ? PostOutcome::Failed : PostOutcome::Pending);
        if (row && row->payload.empty()) {
            engine::Log::Warning("[Server Analytics] No event payload");
            self->DeleteRow(row->id);
            self->_retryDelay = 1;
            continue;
        }
        if (row) {
            BackendHelper::PostForStatus(
                BackendHelper::GetBackendUrl(BackendHelper::EventPath), row->payload,
                [outcome](const std::string&) { *outcome = PostOutcome::Accepted; },
                [outcome](long status, const std::string&) {
                    // The server refuses this payload itself: sending it again cannot help.
                    *outcome = status == 400 || status == 413 ? PostOutcome::Refused : PostOutcome::Failed;
                });
            self->_posting = true;
            self.reset();  // a platform dropped meanwhile ends the sender
            auto answered = engine::WaitUntil([outcome] { return *outcome != PostOutcome::Pending; });
            co_await answered;
            self = weak.lock();
            if (!self) co_return;
            self->_posting = false;
        }
        // Both are final answers for this row. It is deleted, the delay returns to 1 and the next
        // row follows without a pause.
        if (*outcome == PostOutcome::Accepted || *outcome == PostOutcome::Refused) {
            if (*outcome == PostOutcome::Refused) {
                engine::Log::Warning(
                    fmt::format("[Server Analytics] The server refused event row {}; it is dropped", row->id));
                self->CountDropped(1);
            }
            self->DeleteRow(row->id);
            self->_retryDelay = 1;
            continue;
        }
        // Doubled before the wait: from 1 the waits are 2, 4, 8, 16, 32 and then 60, as 64 is
        // capped. The row stays in the table, so the next round reads the same one unless it was
        // trimmed or deleted meanwhile.
        self->_retryDelay = std::min(self->_retryDelay * 2, MaxRetryDelay);
        const double delay = self->_retryDelay;
        self.reset();
        co_await engine::WaitForSeconds(delay);
    }
    if (auto self = weak.lock()) self->_processEventsCoroutine = {};
}

}  // namespace quorlin
