#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/Event.h"
#include "engine/Routine.h"
#include "game/Modules/Analytics/IAnalyticsPlatform.h"
#include "game/Modules/Analytics/ParameterDictionary.h"
#include "game/Modules/Utility/Initializer/IInitializable.h"
#include "game/Modules/Utility/Persistence/PersistedItem.h"

struct sqlite3;

namespace quorlin {

// The studio's event server as an analytics destination. Every event becomes
// one JSON payload, stored at once as a row of the SQLite file
// "server_analytics"; a sender posts the rows one at a time, oldest first,
// deletes each the server accepted and backs off 2, 4, ... 60 s of game time
// while it cannot be reached. The table is the only queue: a row survives
// kills and restarts until the server has it.
//
// Each payload carries "event_id", the run's random id and its event order,
// fixed when the row is stored, so a post repeated after a lost answer
// carries the same id and the server keeps the event once. The table holds
// at most MaxRows rows; a new event past that deletes the oldest. Events that
// are lost on the way (the bound, a payload the server refuses with 400 or
// 413, a row that cannot be stored) are counted in "server_analytics_dropped",
// which every payload reports as "dropped_events".
class ServerAnalyticsPlatform : public IAnalyticsPlatform,
                                public IInitializable,
                                public std::enable_shared_from_this<ServerAnalyticsPlatform> {
public:
    struct PersistedTypes {
        static inline const PersistedItem<int> DroppedEvents{"server_analytics_dropped", 0};
    };
    static constexpr const char* DatabaseName = "server_analytics";
    static constexpr int MaxRows = 10000;
    static constexpr float MaxRetryDelay = 60;

    // Start-up hook before the first scene: makes the platform, opens the
    // database, registers it with the analytics core and registers the
    // start-up item ServerAnalytics (awaits nothing, holds the loading screen).
    static void AddSelf();
    // Contributors of fields that only the event server receives; each fills
    // the fresh map it is given.
    static engine::Sink<ParameterDictionary&> AnyEventParameters();
    // The fields every contributor adds for one event, as the platform
    // collects them before it sends the event.
    static ParameterDictionary GatherAnyEventParameters();
    // The database file: in the internal files folder, else the persistent data folder.
    static std::filesystem::path DatabasePath();

    explicit ServerAnalyticsPlatform(int maxRows = MaxRows);
    ~ServerAnalyticsPlatform() override;

    void Initialize(std::function<void(InitializableType)> callback) override;
    void Save() override {}
    void SendEvent(const std::string& eventName, const ParameterDictionary& parameters,
                   const ParameterDictionary& customParameters) override;
    void Update(float) override {}
    void DeletePlatformData() override;
    void SetUserId(const std::string&) override {}
    void HandleException(const std::exception& exception) override;

    // The payload an event becomes (keys in the fixed order), without storing it.
    std::string BuildPayload(const std::string& eventName, const ParameterDictionary& parameters,
                             const ParameterDictionary& customParameters);
    // Rows waiting to be sent.
    int PendingRowCount();
    // What the sender does: nothing, waits for the answer to a post, or
    // waits out its back-off of CurrentRetryDelay seconds of game time.
    enum class SenderState { Idle, Posting, BackingOff };
    SenderState GetSenderState() const;
    float CurrentRetryDelay() const { return _retryDelay; }

private:
    struct Row {
        int64_t id = 0;
        std::string payload;
    };
    enum class PostOutcome { Pending, Accepted, Refused, Failed };

    sqlite3* GetConnection();
    void CloseConnection();
    bool Store(const std::string& payload);
    void TrimToBound();
    std::optional<Row> NextRow(bool& failed);
    void DeleteRow(int64_t id);
    void CountDropped(int count);
    void StartSender();
    static engine::Routine ProcessEvents(std::weak_ptr<ServerAnalyticsPlatform> weak);

    int _maxRows;
    float _retryDelay = 1;
    bool _isProcessingEvents = false;
    bool _posting = false;
    engine::RoutineHandle _processEventsCoroutine;
    sqlite3* _cachedConnection = nullptr;
};

}  // namespace quorlin
